// A stand-in engine library for tests of callers: exports _ITORVEX and
// returns a fixed value without touching any file.
#ifdef TORVEX_FAKE_CHATTER
#include <cstdio>
#endif

extern "C" __attribute__((visibility("default"))) int _ITORVEX(int) {
#ifdef TORVEX_FAKE_CHATTER
    std::puts(" FAKE ENGINE CHATTER ON STANDARD OUTPUT");
#endif
    return TORVEX_FAKE_RESULT;
}
