#pragma once
// The full path of the running executable, as the platform reports it (at most
// 260 characters on Windows). Empty when it cannot be read.
#include <string>

namespace corvo {
std::string ModuleFileName();
}  // namespace corvo
