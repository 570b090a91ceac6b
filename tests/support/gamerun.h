// The game run as a player or a script starts it: a separate process with
// its own documents folder and a fresh installation's registry, judged by its
// exit code and what it prints.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/paths.h"

inline const std::string kGame = c9BuildDir() + "/calvora9";

struct GameRun {
    int code = -1;
    std::string out, err;
};

inline std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A fresh scratch folder per call.
inline std::string scratch() {
    // Removed when the test process ends, so runs do not pile up in /tmp.
    static struct Root {
        std::string path;
        ~Root() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    } rootDir;
    std::string& root = rootDir.path;
    if (root.empty()) {
        char tmpl[] = "/tmp/c9prog.XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) {
            perror("c9prog: cannot make a scratch folder under /tmp");
            abort();
        }
        root = made;
    }
    static int n = 0;
    std::string dir = root + "/" + std::to_string(n++);
    mkdir(dir.c_str(), 0700);
    return dir;
}

// Environment changes for the child: a value sets, nullopt-like "\x01" unsets.
inline const char* const kUnset = "\x01";
using Env = std::map<std::string, std::string>;

// Each run gets its own documents folder (so its settings and its lock are its
// own) and a fresh installation's registry, unless env says otherwise.
inline GameRun run(const std::vector<std::string>& args, Env env = {}) {
    const std::string dir = scratch();
    if (!env.count("XDG_DOCUMENTS_DIR")) env["XDG_DOCUMENTS_DIR"] = dir + "/docs";
    if (!env.count("C9_REGISTRY")) env["C9_REGISTRY"] = dir + "/no-registry.txt";
    if (!env.count("SDL_AUDIODRIVER")) env["SDL_AUDIODRIVER"] = "dummy";
    const std::string outPath = dir + "/out", errPath = dir + "/err";
    pid_t pid = fork();
    if (pid == 0) {
        int o = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = open("/dev/null", O_RDONLY);
        dup2(o, 1);
        dup2(e, 2);
        dup2(in, 0);
        for (const auto& [k, v] : env) {
            if (v == kUnset) unsetenv(k.c_str());
            else setenv(k.c_str(), v.c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(kGame.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(kGame.c_str(), argv.data());
        _exit(127);
    }
    GameRun r;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

