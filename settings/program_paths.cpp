/*
 * Builds Windows paths from text, without checking that anything exists. Two functions cut the
 * module path at its last separator, one keeping that separator and one dropping it. ResolvePath
 * returns names with a drive or a leading pair of separators as they are and puts the others after
 * a tidied base.
 */
#include "settings/program_paths.h"

#include "platform/module_path.h"

namespace corvo {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string NormalisedBase(std::string_view base) {
  std::string slashed(base);
  for (char& c : slashed) {
    if (c == '/') c = '\\';
  }
  // Added even when the base already ends in one, since the loop drops the repeat: "C:/Games" and
  // "C:\Games\" both give "C:\Games\".
  slashed += '\\';
  // A network path's leading pair is its meaning, not a doubled separator.
  const size_t keep = slashed.size() > 2 && slashed.starts_with("\\\\") && slashed[2] != '\\' ? 2 : 0;
  std::string out = slashed.substr(0, keep);
  for (size_t i = keep; i < slashed.size(); ++i) {
    // The size test keeps back() off an empty string when keep is 0.
    if (slashed[i] == '\\' && out.size() > keep && out.back() == '\\') continue;
    out += slashed[i];
  }
  return out;
}

}  // namespace

std::string ProgramFilePath(std::string_view module_path, std::string_view file_name) {
  size_t cut = module_path.find_last_of("\\/");
  std::string out(cut == std::string_view::npos ? std::string_view() : module_path.substr(0, cut + 1));
  out += file_name;
  return out;
}

std::string GetProgramDirectory(std::string_view module_path) {
  size_t cut = module_path.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string() : std::string(module_path.substr(0, cut));
}

std::string GetProgramDirectory() { return GetProgramDirectory(ModuleFileName()); }

std::string ResolvePath(std::string_view base_directory, std::string_view file_name) {
  // A drive without a slash counts too, so "C:a.wav" comes back untouched.
  if (HasDrive(file_name)) return std::string(file_name);
  if (file_name.size() >= 2 && IsSeparator(file_name[0]) && IsSeparator(file_name[1])) return std::string(file_name);
  // The name's directory, name and extension follow the base unchanged, in their order,
  // and the normalised base already ends with its backslash after drive and directory.
  return NormalisedBase(base_directory) + std::string(file_name);
}

std::optional<std::string> SystemLibraryPath(std::string_view system_folder, std::string_view library) {
  // The empty test also makes back() below valid, and the colon refuses names such as "C:x.dll".
  if (system_folder.empty() || library.empty() || library.find_first_of("\\/:") != std::string_view::npos)
    return std::nullopt;
  std::string path(system_folder);
  if (!IsSeparator(path.back())) path += '\\';
  return path + std::string(library);
}

}  // namespace corvo
