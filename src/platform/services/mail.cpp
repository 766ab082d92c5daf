/*
 * Turns a message into mail text and hands it to an SMTP relay through libcurl. The shorter
 * SendMail loads the settings and passes them to the longer one, which checks the settings, both
 * addresses and the host before it touches curl. It then formats the message, and curl pulls the
 * text piece by piece through ReadUpload. The checks have to come first because FormatMail copies
 * the addresses into header lines as they are.
 */
#include "platform/core/parse.h"
#include "platform/services/mail.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/core/log.h"
#include "platform/services/files.h"
#include "platform/services/json.h"

namespace plinthar {

namespace {

// A read position in a text that is borrowed, not owned: the string must outlive the transfer. The
// position stays at or below the text's size because ReadUpload takes no more than what is left.
struct Upload {
    const std::string* text;
    size_t at = 0;
};

// Curl calls this repeatedly with room for size * count bytes; returning 0 tells it that the text
// has ended. With 20000 bytes of text and room for 16384, the calls return 16384, 3616 and 0.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* u = static_cast<Upload*>(user);
    size_t n = std::min(size * count, u->text->size() - u->at);
    std::memcpy(buffer, u->text->data() + u->at, n);
    u->at += n;
    return n;
}

// Keeps a subject from starting a new header line. A CR LF pair becomes two spaces, since each
// character is replaced by itself.
std::string OneLine(std::string s)
{
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

bool NeedsEncoding(const std::string& s)
{
    // Without the cast, a platform with signed char would see UTF-8 bytes as negative numbers and
    // find nothing to encode.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string Base64(const std::string& in)
{
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Three bytes become four characters of 6 bits each: "Man" gives "TWFu". The test adds to i
    // rather than subtracting from the unsigned size, which would wrap for inputs shorter than two
    // bytes.
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += k[v >> 18 & 63];
        out += k[v >> 12 & 63];
        out += k[v >> 6 & 63];
        out += k[v & 63];
    }
    // One or two bytes may be left over, padded to a full group of four: "M" gives "TQ==" and "Ma"
    // gives "TWE=". Empty input matches neither branch and gives an empty string.
    if (i + 1 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16;
        out += k[v >> 18 & 63];
        out += k[v >> 12 & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += k[v >> 18 & 63];
        out += k[v >> 12 & 63];
        out += k[v >> 6 & 63];
        out += '=';
    }
    return out;
}

bool Fail(std::string& error, std::string why)
{
    error = std::move(why);
    Log::Error("Mail not sent: " + error);
    return false;
}

}  // namespace

// Fills the settings from the file first and then lets the environment replace single fields. A
// damaged file ends the load before the environment is looked at; a missing one does not.
bool LoadMailSettings(MailSettings& out, std::string& error)
{
    out = {};
    std::string path = Files::Join(DataFolder(), "mail.json");
    if (Files::FileExists(path)) {
        struct stat st {};
        // One permission bit for group or others is enough for the warning: mode 0640 warns, 0600
        // does not. Loading goes on either way.
        if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)))
            Log::Warning("Mail settings " + path + " can be read by other users; limit it to its owner (chmod 600)");
        Json j;
        std::string e;
        if (!ReadJsonFile(path, j, e) || !j.is_object()) {
            error = "the mail settings file is damaged";
            return false;
        }
        out.host = GetString(j, "host").value_or("");
        out.port = int(GetInt(j, "port").value_or(587));
        out.account = GetString(j, "account").value_or("");
        out.password = GetString(j, "password").value_or("");
    }
    auto env = [](const char* name, std::string& field) {
        // A variable that is set but empty counts as not set, so the value from the file stays.
        if (const char* v = std::getenv(name); v && *v) field = v;
    };
    env("PLINTHAR_SMTP_HOST", out.host);
    env("PLINTHAR_SMTP_ACCOUNT", out.account);
    env("PLINTHAR_SMTP_PASSWORD", out.password);
    if (const char* p = std::getenv("PLINTHAR_SMTP_PORT"); p && *p) {
        if (auto port = ParseInt(p, 1, 65535)) out.port = *port;
        else Log::Warning(std::string("PLINTHAR_SMTP_PORT is not a port number (1 to 65535): ") + p + "; ignored");
    }
    if (!out.complete()) {
        error = "no mail relay is configured (host, account and password are needed)";
        return false;
    }
    return true;
}

bool IsMailAddress(const std::string& a)
{
    auto at = a.find('@');
    if (a.empty() || a.size() > 254 || at == std::string::npos || at == 0 || at + 1 == a.size() ||
        a.find('@', at + 1) != std::string::npos)
        return false;
    return std::none_of(a.begin(), a.end(), [](char c) {
        // Compared as unsigned, so bytes from 0x80 up pass instead of looking like negative
        // control characters.
        unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"';
    });
}

std::string FormatMail(const MailMessage& m)
{
    char date[64];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    std::string subject = OneLine(m.subject);
    // Header text has to be ASCII, so other subjects travel as one Base64 word: "Ä" becomes
    // "=?UTF-8?B?w4Q=?=". Line breaks are already gone by then.
    if (NeedsEncoding(subject)) subject = "=?UTF-8?B?" + Base64(subject) + "?=";
    std::string body;
    body.reserve(m.body.size() + 16);
    // CRLF line ends; a line that is a single dot would end the message early.
    size_t lineStart = 0;
    // Runs one step past the end so that a last line without a newline is written too. "a\nb"
    // gives "a\r\nb\r\n", and an empty body gives a single "\r\n".
    for (size_t i = 0; i <= m.body.size(); ++i) {
        if (i == m.body.size() || m.body[i] == '\n') {
            std::string line = m.body.substr(lineStart, i - lineStart);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] == '.') line.insert(line.begin(), '.');
            body += line;
            body += "\r\n";
            lineStart = i + 1;
        }
    }
    return std::string("Date: ") + date + "\r\n" + "From: <" + m.from + ">\r\n" + "To: <" + m.to + ">\r\n" +
           "Subject: " + subject + "\r\n" + "MIME-Version: 1.0\r\n" + "Content-Type: text/plain; charset=UTF-8\r\n" +
           "Content-Transfer-Encoding: 8bit\r\n" + "\r\n" + body;
}

bool SendMail(const MailMessage& message, const MailSettings& settings, std::string& error)
{
    if (!settings.complete()) return Fail(error, "no mail relay is configured (host, account and password are needed)");
    if (!IsMailAddress(message.from)) return Fail(error, "the sender address is not a plain mail address");
    if (!IsMailAddress(message.to)) return Fail(error, "the recipient address is not a plain mail address");
    // The host is pasted into a URL, where these characters would change its structure; a ':'
    // would bring in a second port, for example. This also rules out IPv6 literals.
    if (settings.host.find_first_of("/@:?# \r\n") != std::string::npos) return Fail(error, "the relay host is not a host name");

    // Runs once, on the first send that gets this far. The result is kept, so a failed setup makes
    // later sends fail as well.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = curlReady ? curl_easy_init() : nullptr;
    if (!curl) return Fail(error, "the mail library could not start");

    std::string text = FormatMail(message);
    // Curl keeps only pointers to this struct, the recipient list and errbuf, so all three must
    // stay alive until curl_easy_perform returns.
    Upload upload{&text};
    std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port);
    std::string from = "<" + message.from + ">";
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + message.to + ">").c_str());
    char errbuf[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));  // STARTTLS or nothing
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl require that the certificate names this host.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings.account.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);  // verbose output would show the login

    CURLcode res = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (res != CURLE_OK) {
        // errbuf starts out zeroed, so an empty one means curl gave no details and the general
        // text for the code is used.
        std::string why = errbuf[0] ? errbuf : curl_easy_strerror(res);
        // The library's messages name the host at most; make sure of it.
        if (!settings.password.empty())
            for (size_t p; (p = why.find(settings.password)) != std::string::npos;) why.replace(p, settings.password.size(), "***");
        return Fail(error, why);
    }
    Log::Debug("Mail handed to the relay");
    return true;
}

bool SendMail(const MailMessage& message, std::string& error)
{
    MailSettings settings;
    // Fail takes its reason by value, so passing error twice copies the text before it is
    // assigned.
    if (!LoadMailSettings(settings, error)) return Fail(error, error);
    return SendMail(message, settings, error);
}

}  // namespace plinthar
