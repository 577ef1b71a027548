#pragma once
#include <string>

// The loop of one verifier worker process: reads posts from the server over
// `fd`, verifies them one at a time with the game's own code and answers
// each (see VerifierChannel). Ends when the server closes its side.
class VerifierWorker {
public:
    static constexpr const char* kFlag = "--verify-worker";

    // Returns the process's exit code.
    static int Run(int fd, const std::string& levelData);
};
