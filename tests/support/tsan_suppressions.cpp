// What ThreadSanitizer must not report in the tests. JACK's ring buffer (under RtMidi's output
// to the test keyboard) is a lock-free single-writer, single-reader queue inside libjack, which
// is not instrumented: the sanitizer sees its copies but not the ordering that makes them safe.
extern "C" const char* __tsan_default_suppressions() {
    return "race:jack_ringbuffer_\n";
}
