#pragma once
// The few file operations the C library leaves to each platform, one source per
// platform. Paths are the program's narrow strings, as fopen takes them.
#include <string>

namespace corvo {

// False for a folder, a device, a missing path or one that cannot be asked about.
bool IsRegularFile(const std::string& path);
// The file is marked read-only: no owner write bit, or the read-only attribute.
bool IsMarkedReadOnly(const std::string& path);
// Gives `to` the permission bits or attributes of `from`, as far as it can.
void CopyFileMarks(const std::string& from, const std::string& to);
// Renames `from` onto `to`, replacing a file already there in one step.
bool MoveOnto(const std::string& from, const std::string& to);

}  // namespace corvo
