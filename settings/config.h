#pragma once
// The settings file accessor: the path of Quillfern.ini and typed reads and
// writes through it. Made for one load or one save, then dropped.
#include <string>
#include <string_view>

#include "settings/ini_file.h"

namespace corvo {

inline constexpr std::string_view kSettingsFileName = "Quillfern.ini";

class CConfig {
 public:
  // The settings file beside the running executable; none (defaults, writes
  // refused) when the executable's path cannot be read.
  CConfig();
  explicit CConfig(std::string ini_path);
  virtual ~CConfig() = default;

  const std::string& Path() const { return file_.Path(); }

  int GetInt(std::string_view section, std::string_view key, int default_value) const;
  std::string GetString(std::string_view section, std::string_view key, std::string_view default_text) const;
  // True when the file now holds the value; callers may ignore it.
  bool WriteInt(std::string_view section, std::string_view key, int value);
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  IniFile file_;
};

}  // namespace corvo
