/*
 * Answers questions about file marks through stat, which follows symbolic links, and changes files
 * through chmod and rename.
 */
#include <sys/stat.h>

#include <cstdio>

#include "platform/file_ops.h"

namespace corvo {

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsMarkedReadOnly(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

void CopyFileMarks(const std::string& from, const std::string& to) {
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  struct stat st;
  if (stat(from.c_str(), &st) == 0) chmod(to.c_str(), st.st_mode & 07777);
}

bool MoveOnto(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

}  // namespace corvo
