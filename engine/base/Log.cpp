/*
 * Sends each log line to one current sink, falling back to standard error while none is installed.
 * Sinks can chain: the capturing one stores lines and the problem one filters them before passing
 * them on. Sinks are held by plain pointer, so an installed sink must outlive its installation.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    if (lines_.size() == kMaxLines) lines_.pop_front();
    lines_.push_back({level, std::string(text)});
    ++total_;
    if (forward_) forward_->Write(level, text);
}

bool CapturingLogSink::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void ProblemLogSink::Write(LogLevel level, std::string_view text) {
    // The memory holds text alone, so the same words logged first as a warning and then as an
    // error pass once.
    if (level == LogLevel::Info || !forward_ || shown_.contains(text)) return;
    if (shown_.size() < kMaxRemembered) shown_.emplace(text);
    forward_->Write(level, text);
}

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

namespace {
StderrLogSink& DefaultSink() {
    static StderrLogSink sink;
    return sink;
}
LogSink* g_sink = nullptr;
}  // namespace

namespace Log {
LogSink* Sink() { return g_sink ? g_sink : &DefaultSink(); }
LogSink* SetSink(LogSink* sink) {
    // Reads through Sink(), so the caller gets the default sink, not null, when none was
    // installed.
    LogSink* previous = Sink();
    g_sink = sink;
    return previous;
}
void Write(LogLevel level, std::string_view text) { Sink()->Write(level, text); }
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
}  // namespace Log

ScopedLogCapture::ScopedLogCapture(bool forwardToPrevious)
    : previous_(Log::Sink()), sink_(forwardToPrevious ? previous_ : nullptr) {
    Log::SetSink(&sink_);
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(previous_); }

}  // namespace engine
