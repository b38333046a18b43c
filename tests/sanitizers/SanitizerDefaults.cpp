// The sanitizer settings of every test program and test tool, built into them so that a run
// from ctest, from a shell or from an IDE behaves the same. Options in the environment
// (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) are applied on top of these.
#if defined(__SANITIZE_ADDRESS__)

extern "C" {

__attribute__((used, visibility("default"))) const char* __asan_default_options() {
  // Leaks fail the program at exit; string functions are checked over their whole argument.
  return "detect_leaks=1:strict_string_checks=1:check_initialization_order=1";
}

__attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
  // -fno-sanitize-recover=undefined already ends the program; the trace says where.
  return "print_stacktrace=1:halt_on_error=1";
}

// Leak reports that are not ours, each with the reason it is suppressed. None so far: Qt on
// the offscreen platform, fontconfig and Connector/C keep what they allocate reachable from
// their globals until exit, which LeakSanitizer does not report (checked with the monkey).
__attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "";
}

}  // extern "C"

#endif
