#pragma once
// Feedback mail through an SMTP relay (libcurl): STARTTLS on port 587 is
// required, the relay's certificate is validated, and the account logs in.
//
// The relay's host, account and password are deployment settings, never built
// into the game and never written to the log. They are read from the file
// "mail.json" in the data folder ({"host": ..., "port": 587, "account": ...,
// "password": ...}; readable by the owner only) or from the environment
// (PLINTHAR_SMTP_HOST, PLINTHAR_SMTP_PORT, PLINTHAR_SMTP_ACCOUNT,
// PLINTHAR_SMTP_PASSWORD), the environment winning.
#include <string>

namespace plinthar {

struct MailSettings {
    std::string host;       // "smtp.example.org"
    int port = 587;
    std::string account;    // login name, usually the sender's address
    std::string password;   // never logged
    bool complete() const { return !host.empty() && !account.empty() && !password.empty() && port > 0 && port < 65536; }
};

struct MailMessage {
    std::string from;       // sender address
    std::string to;         // recipient address
    std::string subject;
    std::string body;       // plain UTF-8 text
};

/// Reads the settings; false with `error` naming what is missing.
bool LoadMailSettings(MailSettings& out, std::string& error);

/// Whether an address is plain enough to go into a mail header (one '@', no
/// spaces, no line breaks, no angle brackets).
bool IsMailAddress(const std::string& address);

/// The message as sent: headers and body with CRLF line ends. The subject
/// loses any line breaks.
std::string FormatMail(const MailMessage& message);

/// Sends synchronously (the calling frame waits, at most about 30 s). Failures
/// (no settings, bad address, no network, refused login, bad certificate) are
/// logged, returned in `error`, and change nothing else.
bool SendMail(const MailMessage& message, const MailSettings& settings, std::string& error);
/// The same with the settings read by LoadMailSettings.
bool SendMail(const MailMessage& message, std::string& error);

}  // namespace plinthar
