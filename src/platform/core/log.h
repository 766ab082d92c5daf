#pragma once
// The application log: levels, a console sink and subscribers (the in-game log
// viewer subscribes).
#include <functional>
#include <string>
#include <string_view>

namespace plinthar {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Subscriber = std::function<void(LogLevel, const std::string&)>;
    static void Debug(std::string_view msg) { Write(LogLevel::Debug, msg); }
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);
    /// Returns an id for Unsubscribe.
    static int Subscribe(Subscriber s);
    static void Unsubscribe(int id);
    /// Lines below this level are not printed to the console (subscribers still get them).
    static void SetConsoleLevel(LogLevel level);
    /// Logs the message only the first time this exact text is seen.
    static void Once(LogLevel level, std::string_view msg);
    static int errorCount();
};

}  // namespace plinthar
