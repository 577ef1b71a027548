#include "server/VerifierWorker.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <csignal>

#include "engine/base/Log.h"
#include "server/ScorePostVerifier.h"
#include "server/VerifierChannel.h"

int VerifierWorker::Run(int fd, const std::string& levelData) {
    // A worker lives only as long as its server.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    SessionOptions base;
    base.levelData = levelData;
    base.echoLog = false;
    std::string error;
    std::unique_ptr<ScorePostVerifier> verifier = ScorePostVerifier::Create(base, error);
    if (!verifier) {
        VerifierChannel::Write(fd, {"refused", error});
        return 1;
    }
    if (!VerifierChannel::Write(fd, {"ready"})) return 1;
    // What a replayed game logs (its screenshot left unsaved, say) is the
    // game's, not the server's: the verdict says what matters.
    engine::CapturingLogSink replayedGames;
    engine::Log::SetSink(&replayedGames);
    while (const auto request = VerifierChannel::Read(fd)) {
        if (request->size() != 3) return 1;
        const std::string& lengthText = (*request)[1];
        std::int64_t length = 0;
        std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
        const ScorePostVerifier::Verdict verdict = verifier->Verify((*request)[0], length, (*request)[2]);
        if (!VerifierChannel::Write(fd, {verdict.accepted ? "1" : "0", verdict.reason, verdict.fingerprint,
                                       verdict.played ? "1" : "0"})) return 1;
    }
    return 0;
}
