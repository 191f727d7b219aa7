// The web engine frees some of its own objects through a base of another size, and keeps
// a few allocations (its own and fontconfig's) until the process ends. Neither is the
// suite's: leaks are set aside only inside those libraries, and the size check is off
// only in this program, which runs nothing of ours but the meeting view.
extern "C" const char *__asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char *__lsan_default_suppressions() { return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n"; }
