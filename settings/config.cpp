#include "settings/config.h"

#include <cstdio>

#include "platform/module_path.h"
#include "settings/program_paths.h"

namespace corvo {

namespace {

// Without the executable's path (one too long for the platform, say) there is no
// settings file, rather than one in whatever folder happens to be current.
std::string SettingsPathBeside(const std::string& module_path) {
  return module_path.empty() ? std::string() : ProgramFilePath(module_path, kSettingsFileName);
}

}  // namespace

CConfig::CConfig() : file_(SettingsPathBeside(ModuleFileName())) {}

CConfig::CConfig(std::string ini_path) : file_(std::move(ini_path)) {}

int CConfig::GetInt(std::string_view section, std::string_view key, int default_value) const {
  return file_.GetInt(section, key, default_value);
}

std::string CConfig::GetString(std::string_view section, std::string_view key, std::string_view default_text) const {
  return file_.GetString(section, key, default_text);
}

bool CConfig::WriteInt(std::string_view section, std::string_view key, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return file_.WriteString(section, key, text);
}

bool CConfig::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return file_.WriteString(section, key, value);
}

}  // namespace corvo
