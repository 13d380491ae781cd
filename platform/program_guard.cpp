// runGuarded: the last catch, and SIGXFSZ ignored for the whole run.
#include "platform/program_guard.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>

namespace pc {

namespace {
constexpr int kExitFailure = 1;

int report(const char* name, const char* what) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", name, what);
    return kExitFailure;
}
} // namespace

int runGuarded(const char* name, const std::function<int()>& body) {
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return report(name, "out of memory");
    } catch (const std::exception& e) {
        return report(name, e.what());
    } catch (...) {
        return report(name, "unexpected error");
    }
}

} // namespace pc
