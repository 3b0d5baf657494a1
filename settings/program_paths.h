#pragma once
// Paths beside the executable, and turning a file name from the settings into a
// path to open. Windows paths: results use backslashes.
#include <optional>
#include <string>
#include <string_view>

namespace corvo {

// The module path with everything after its last separator replaced by
// file_name; just file_name when the path has no separator. A forward slash
// counts as a separator too: the Windows module path never has one, the native
// build's always does.
std::string ProgramFilePath(std::string_view module_path, std::string_view file_name);

// The directory of the module path, without a trailing separator; "" when the
// path has no separator.
std::string GetProgramDirectory(std::string_view module_path);
// The same for the running executable.
std::string GetProgramDirectory();

// The path to open for a file name given relative to base_directory: a name with
// a drive ("C:...") or a UNC name ("\\server\...") is returned unchanged;
// otherwise the base (slashes made backslashes, doubled backslashes collapsed,
// a leading UNC pair kept) joined with the name's directory, name and extension.
std::string ResolvePath(std::string_view base_directory, std::string_view file_name);

// The full path of a system library: the system folder (as the platform gives
// it, with or without a closing backslash) and a plain file name. None for an
// empty folder or a name with a directory or drive in it: loaded by such a
// name, the library would be looked for beside the program too.
std::optional<std::string> SystemLibraryPath(std::string_view system_folder, std::string_view library);

}  // namespace corvo
