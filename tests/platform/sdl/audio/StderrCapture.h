#pragma once
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace audio_testing {

// Takes what is written to the process's standard error (by any library)
// for its scope into a file; Text() gives what came so far.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        char name[] = "/tmp/zorbly-stderr-XXXXXX";
        file_ = ::mkstemp(name);
        path_ = name;
        ::dup2(file_, 2);
    }
    ~StderrCapture() {
        Restore();
        ::close(file_);
        ::unlink(path_.c_str());
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Text() {
        std::fflush(stderr);
        std::ifstream in(path_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }

    int saved_ = -1;
    int file_ = -1;
    std::string path_;
};

}  // namespace audio_testing
