// The outermost frame of every program's main: nothing escapes it uncaught.
#pragma once
#include <functional>

namespace pc {

// Runs `body` and returns its exit code. An exception that reaches this far is reported as one
// line "NAME: what" on standard error and ends the program with exit code 1. A file size limit
// (ulimit -f) makes a write fail with EFBIG, reported like a full disk, instead of killing the
// program with SIGXFSZ before it can keep the old file.
int runGuarded(const char* name, const std::function<int()>& body);

} // namespace pc
