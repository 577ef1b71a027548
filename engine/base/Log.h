#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Where log lines go. The default sink writes to standard error; tests and the
// scenario runner install a capturing sink.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps the latest lines it receives, and optionally forwards them to another
// sink. It keeps at most kMaxLines of them, dropping the oldest, so a long run
// that logs on every game does not grow.
class CapturingLogSink final : public LogSink {
public:
    static constexpr std::size_t kMaxLines = 512;

    explicit CapturingLogSink(LogSink* forward = nullptr) : forward_(forward) {}
    void Write(LogLevel level, std::string_view text) override;
    // The latest lines, oldest first.
    const std::deque<LogLine>& Lines() const { return lines_; }
    // How many lines were ever written, the dropped ones included.
    std::size_t Total() const { return total_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    LogSink* forward_;
    std::deque<LogLine> lines_;
    std::size_t total_ = 0;
};

// Passes warnings and errors on to another sink, and drops info lines. A line
// already passed on is not passed on again, so a problem met on every game or
// every frame is shown once. It remembers at most kMaxRemembered distinct
// lines; later new ones are passed on without being remembered.
class ProblemLogSink final : public LogSink {
public:
    static constexpr std::size_t kMaxRemembered = 256;

    explicit ProblemLogSink(LogSink* forward) : forward_(forward) {}
    void Write(LogLevel level, std::string_view text) override;

private:
    LogSink* forward_;
    std::set<std::string, std::less<>> shown_;
};

class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Installs a sink; returns the previous one. nullptr restores the default.
LogSink* SetSink(LogSink* sink);
LogSink* Sink();
}  // namespace Log

// Installs a capturing sink for the scope of a test and restores the old one.
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(bool forwardToPrevious = false);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingLogSink& Sink() { return sink_; }
    bool Contains(std::string_view fragment) const { return sink_.Contains(fragment); }
    bool Contains(LogLevel level, std::string_view fragment) const { return sink_.Contains(level, fragment); }

private:
    LogSink* previous_;
    CapturingLogSink sink_;
};

}  // namespace engine
