#!/usr/bin/env python3
"""Checks the players' zip that scripts/package made: exactly the program, the
chime and the guide; the program the one just built, a 32-bit Windows GUI
image whose version resource names the zip's version and a copyright; the
chime a PCM wave and the guide plain ASCII with Windows line ends, each the
committed file.
    scripts/lib/package-check.py ZIP BUILT_EXE SOURCE_DIR"""
import re
import struct
import sys
import wave
import io
import zipfile

zip_path, built_exe, source = sys.argv[1:4]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


def version_string(image, key):
    """A StringFileInfo value of the image's version resource: UTF-16 key, NUL, padding to 4, UTF-16 value."""
    at = image.find((key + "\0").encode("utf-16-le"))
    if at < 0:
        return None
    at += 2 * (len(key) + 1)
    at += (-at) % 4
    end = at
    while end + 1 < len(image) and image[end:end + 2] != b"\0\0":
        end += 2
    return image[at:end].decode("utf-16-le", "replace")


rc = open(f"{source}/win32/app/corvo.rc", encoding="latin-1").read()
m = re.search(r'VALUE "ProductVersion", "([0-9.]+)"', rc)
version = m.group(1) if m else None
check(version is not None, "no ProductVersion in the resource script")
name = zip_path.rsplit("/", 1)[-1]
check(name == f"SpinmarkCorvo-{version}-win32.zip", f"the zip is named {name}, not for version {version}")

with zipfile.ZipFile(zip_path) as z:
    check(z.testzip() is None, "an entry's checksum is wrong")
    names = z.namelist()
    check(names == ["SpinmarkCorvo.exe", "Quillfern.wav", "ReadMe.txt"], f"the zip holds {names}")
    files = {n: z.read(n) for n in names}

exe = files.get("SpinmarkCorvo.exe", b"")
if check(exe == open(built_exe, "rb").read(), "SpinmarkCorvo.exe in the zip is not the one built"):
    pe = struct.unpack_from("<I", exe, 0x3C)[0] if exe[:2] == b"MZ" else -1
    if check(pe > 0 and exe[pe:pe + 4] == b"PE\0\0", "SpinmarkCorvo.exe is no PE image"):
        machine = struct.unpack_from("<H", exe, pe + 4)[0]
        magic, = struct.unpack_from("<H", exe, pe + 24)
        subsystem, = struct.unpack_from("<H", exe, pe + 24 + 68)
        check(machine == 0x14C and magic == 0x10B, f"SpinmarkCorvo.exe is not 32-bit (machine {machine:#x})")
        check(subsystem == 2, f"SpinmarkCorvo.exe is not a GUI program (subsystem {subsystem})")
    shown = version_string(exe, "ProductVersion")
    check(shown == version, f"the program's ProductVersion is {shown!r}, the zip's {version!r}")
    check(bool(version_string(exe, "LegalCopyright")), "the program's version resource has no LegalCopyright")

chime = files.get("Quillfern.wav", b"")
check(chime == open(f"{source}/res/sound/Quillfern.wav", "rb").read(), "Quillfern.wav is not the committed chime")
try:
    with wave.open(io.BytesIO(chime)) as w:
        check(w.getcomptype() == "NONE" and w.getsampwidth() == 2 and w.getnframes() > 0,
              "Quillfern.wav is not 16-bit PCM with sound in it")
except (wave.Error, EOFError) as e:
    check(False, f"Quillfern.wav does not open as a wave file: {e}")

guide = files.get("ReadMe.txt", b"")
check(guide == open(f"{source}/res/package/ReadMe.txt", "rb").read(), "ReadMe.txt is not the committed guide")
check(all(b < 0x80 for b in guide), "ReadMe.txt is not plain ASCII")
check(b"\n" not in guide.replace(b"\r\n", b"") and b"\r" not in guide.replace(b"\r\n", b""),
      "ReadMe.txt has line ends other than CR LF")
check(guide.endswith(b"\r\n"), "ReadMe.txt does not end its last line")

if failures:
    for f in failures:
        print(f"package-check: FAIL: {f}")
    sys.exit(1)
print(f"  {name}: {', '.join(f'{n} ({len(b)} bytes)' for n, b in files.items())}; "
      f"the program is the one built, 32-bit, version {version}")
