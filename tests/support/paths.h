// Where this build's outputs lie, found from the running test program (it
// lives in the build folder's tests/), so no test source holds an absolute
// path and the compiler cache serves every checkout alike.
#pragma once
#include <unistd.h>

#include <string>

inline const std::string& c9BuildDir() {
    static const std::string dir = [] {
        char buf[4096];
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        std::string path = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(".");
        for (int up = 0; up < 2; up++) {  // drop the program's name, then tests/
            size_t slash = path.rfind('/');
            path = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
        }
        return path;
    }();
    return dir;
}

// A path below the build folder; the string lives as long as the program.
inline const char* c9BuildPath(const char* rel) {
    static std::string held[16];
    static int next = 0;
    std::string& s = held[next++ % 16];
    s = c9BuildDir() + rel;
    return s.c_str();
}
