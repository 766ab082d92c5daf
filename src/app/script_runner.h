#pragma once
// Runs an automation script (docs/scripting.md): one command a line, '#' comments.
#include <string>
#include <vector>

namespace plinthar {

class ScriptRunner {
public:
    /// Runs the file; false after the first failing line (already reported as
    /// "FILE:LINE: problem" on stderr).
    bool RunFile(const std::string& path);
    /// Runs the lines of `text`; `source` names it in messages.
    bool RunText(const std::string& text, const std::string& source);
    int failures() const { return failures_; }

    /// Splits a line into words: whitespace separates, "double quotes" group
    /// (with \" and \\ escapes), a '#' outside quotes starts a comment.
    static bool Split(const std::string& line, std::vector<std::string>& words, std::string& error);

private:
    bool RunLine(const std::vector<std::string>& w, std::string& error);
    int failures_ = 0;
    int expectations_ = 0;
    int passed_ = 0;
};

}  // namespace plinthar
