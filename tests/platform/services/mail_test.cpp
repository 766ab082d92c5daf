/*
 * Checks where mail settings come from, that a failed send is only reported and logged, and that
 * addresses and headers cannot carry extra lines. No mail server is needed: the settings are
 * missing, the message is refused, or the host cannot be resolved. The last tests look at the
 * formatted text and the address rule directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/services/files.h"
#include "platform/services/mail.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

TEST(Mail, RefusesToSendWithoutSettings)
{
    // The new world has no mail.json and the variables are cleared, so settings on the machine
    // running the test cannot slip in.
    test::TestWorld world;
    ::unsetenv("PLINTHAR_SMTP_HOST");
    ::unsetenv("PLINTHAR_SMTP_ACCOUNT");
    ::unsetenv("PLINTHAR_SMTP_PASSWORD");
    MailSettings settings;
    std::string error;
    EXPECT_FALSE(LoadMailSettings(settings, error));
    EXPECT_FALSE(error.empty());
    // The count is a running total, so only the difference matters.
    int errors = Log::errorCount();
    EXPECT_FALSE(SendMail({"player@example.org", "team@example.org", "Feedback", "Hello"}, error));
    EXPECT_EQ(Log::errorCount(), errors + 1);  // logged, and the game goes on
}

TEST(Mail, SettingsComeFromTheDataFolderAndThePasswordIsNeverLogged)
{
    test::TestWorld world;
    ::unsetenv("PLINTHAR_SMTP_HOST");
    ::unsetenv("PLINTHAR_SMTP_ACCOUNT");
    ::unsetenv("PLINTHAR_SMTP_PASSWORD");
    // With the variables cleared, this file is the only source of settings.
    ASSERT_TRUE(Files::WriteText(Files::Join(DataFolder(), "mail.json"),
                                 R"({"host":"relay.invalid","port":587,"account":"bot@example.org","password":"s3cret-pw"})"));
    MailSettings settings;
    std::string error;
    ASSERT_TRUE(LoadMailSettings(settings, error)) << error;
    EXPECT_EQ(settings.host, "relay.invalid");
    EXPECT_EQ(settings.port, 587);

    std::string logged;
    // The listener writes to a local string, so it is unsubscribed before that string goes away.
    int id = Log::Subscribe([&](LogLevel, const std::string& line) { logged += line + "\n"; });
    // ".invalid" never resolves: the send fails quickly and is only logged.
    EXPECT_FALSE(SendMail({"bot@example.org", "team@example.org", "Feedback", "Hello"}, settings, error));
    Log::Unsubscribe(id);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(logged.find("Mail not sent"), std::string::npos);
    // The password must be absent from both the log and the returned error.
    EXPECT_EQ(logged.find("s3cret-pw"), std::string::npos);
    EXPECT_EQ(error.find("s3cret-pw"), std::string::npos);
}

TEST(Mail, HeadersCannotBeInjected)
{
    MailSettings settings{"relay.invalid", 587, "bot@example.org", "pw"};
    std::string error;
    // A line break in an address would start a new header, here one more recipient, and a '>'
    // would end the address early. Such addresses are refused, not repaired.
    EXPECT_FALSE(SendMail({"bot@example.org", "team@example.org\r\nBcc: all@example.org", "x", "y"}, settings, error));
    EXPECT_FALSE(SendMail({"bot@example.org>", "team@example.org", "x", "y"}, settings, error));
    // A subject is repaired instead: CR and LF each become a space, hence the two after "Hi". In
    // the body, line ends become CRLF and the lone dot is doubled, because in SMTP a single dot on
    // a line ends the message.
    std::string text = FormatMail({"bot@example.org", "team@example.org", "Hi\r\nBcc: all@example.org", "line\n.\nend"});
    EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
    EXPECT_NE(text.find("Subject: Hi  Bcc: all@example.org\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\nline\r\n..\r\nend\r\n"), std::string::npos);
}

TEST(Mail, AddressTable)
{
    // An address needs exactly one '@' with text on both sides, and no space, line break, bracket
    // or comma, so one field cannot name two recipients.
    const struct { const char* address; bool ok; } kCases[] = {
        {"a@b.org", true}, {"first.last+tag@sub.example.org", true}, {"", false}, {"no-at.org", false},
        {"@b.org", false}, {"a@", false}, {"a@b@c", false}, {"a b@c.org", false}, {"a@c.org\n", false},
        {"<a@c.org>", false}, {"a@c.org,b@d.org", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsMailAddress(c.address), c.ok);
    }
}

}  // namespace
}  // namespace plinthar
