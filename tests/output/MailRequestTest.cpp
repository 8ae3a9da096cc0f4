// The mail request and its Simple MAPI message, through a provider that records the send.
#include "output/MailRequest.h"
#include "platform/XdgEmailProvider.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the provider saw of a message, copied out while its strings were alive.
struct SentRecipient
{
    // Field order matches the brace initialiser in sendMail, so reordering these members silently
    // swaps values there; the strings are copied because the message's pointers are only read
    // during the call.
    ULONG ulReserved, ulRecipClass;
    std::string name, address;
    ULONG ulEIDSize;
    void *lpEntryID;
};
// Field order matches the brace initialiser in sendMail's attachment loop; reorder both together.
struct SentFile
{
    ULONG ulReserved, flFlags, nPosition;
    std::string pathName, fileName;
    void *lpFileType;
};
struct SentMessage
{
    // A shallow copy of the message: its counts and null checks stay meaningful after sendMail
    // returns, but its string and array pointers are only read while the call runs.
    MapiMessage raw;
    // nullopt records a null pointer, which the tests keep apart from an empty string; the table's
    // EmptyValuesCountAsAbsent row depends on this.
    std::optional<std::string> subject, noteText;
    std::vector<SentRecipient> recipients;
    std::vector<SentFile> files;
    FLAGS flags = 0;
    // Snapshot of the host's flag at send time, so a test can see the windows were disabled during
    // the send and enabled again afterwards.
    bool windowsDisabledDuringSend = false;
};

// Fake host: the window handle is checked as the logon window, every dialog lands in shown, and
// disabled follows the disable and enable calls.
class Host : public MailHost
{
public:
    ULONG_PTR windowHandle() const override { return 42; }
    UserDialogs &dialogs() override { return shown; }
    void disableWindows() override { disabled = true; }
    void enableWindows() override { disabled = false; }

    ScriptedDialogs shown;
    bool disabled = false;
};

// Fake provider that appends each call's name to calls in order, hands out session 7 and returns
// the scripted results below.
class RecordingProvider : public MapiProvider
{
public:
    explicit RecordingProvider(Host &host) : m_host(host) {}

    ULONG logon(ULONG_PTR ui, const char *profile, const char *password, FLAGS flags, LHANDLE *session) override
    {
        calls.push_back("logon");
        logonWindow = ui;
        logonFlags = flags;
        // True only when both pointers are non-null and point at empty strings; a null profile or
        // password leaves it false.
        logonProfileEmpty = profile && !*profile && password && !*password;
        *session = 7;
        // The session is written before the scripted result is returned, so a failing logon still
        // hands back 7.
        return logonResult;
    }
    ULONG sendMail(LHANDLE session, ULONG_PTR, const MapiMessage &message, FLAGS flags) override
    {
        // Recorded before the abort check, so an aborted send still shows as "send" in calls while
        // sent stays empty.
        calls.push_back("send");
        // Throwing instead of returning lets a test see the caller's exception path; the
        // AbortIsReported row expects the call list to stop at "send", with no logoff.
        if (abortSend)
            throw MapiAbort();
        // Every session must be the 7 that logon handed out.
        EXPECT_EQ(session, 7u);
        SentMessage sent;
        sent.raw = message;
        sent.flags = flags;
        // Read here, inside the call, because the caller enables the windows again once sendMail
        // returns.
        sent.windowsDisabledDuringSend = m_host.disabled;
        if (message.lpszSubject)
            sent.subject = message.lpszSubject;
        if (message.lpszNoteText)
            sent.noteText = message.lpszNoteText;
        // Walks exactly nRecipCount entries of lpRecips; nFileCount and lpFiles are walked the
        // same way below.
        for (ULONG i = 0; i < message.nRecipCount; ++i) {
            const MapiRecipDesc &r = message.lpRecips[i];
            sent.recipients.push_back(
                {r.ulReserved, r.ulRecipClass, r.lpszName, r.lpszAddress, r.ulEIDSize, r.lpEntryID});
        }
        for (ULONG i = 0; i < message.nFileCount; ++i) {
            const MapiFileDesc &f = message.lpFiles[i];
            sent.files.push_back({f.ulReserved, f.flFlags, f.nPosition, f.lpszPathName, f.lpszFileName, f.lpFileType});
        }
        // Stored only after every field is copied, so sent holds a value only once a send has run
        // to its end; the local shadows the member, hence this->.
        this->sent = sent;
        return sendResult;
    }
    // Checks the session, records the call and always reports success, so logoff never changes the
    // result under test.
    ULONG logoff(LHANDLE session, ULONG_PTR, FLAGS) override
    {
        EXPECT_EQ(session, 7u);
        calls.push_back("logoff");
        return 0;
    }

    std::vector<std::string> calls;
    ULONG_PTR logonWindow = 0;
    FLAGS logonFlags = 0;
    bool logonProfileEmpty = false;
    // Scripted results default to success; failure tests overwrite them before sending.
    ULONG logonResult = SUCCESS_SUCCESS;
    ULONG sendResult = SUCCESS_SUCCESS;
    bool abortSend = false;
    std::optional<SentMessage> sent;

private:
    // Held by reference: the host must outlive the provider, which the fixture ensures because
    // TearDown drops the provider before its host member is destroyed.
    Host &m_host;
};

class MailSendTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer is taken before the move because recording is empty afterwards;
        // ownership passes to MapiSetProvider, and provider is only used between SetUp and
        // TearDown.
        auto recording = std::make_unique<RecordingProvider>(host);
        provider = recording.get();
        MapiSetProvider(std::move(recording));
    }
    void TearDown() override { MapiForgetProvider(); }

    Host host;
    RecordingProvider *provider = nullptr;
};

TEST_F(MailSendTest, MailCommandRequestFillsTheRecordsAsTheMailClientExpects)
{
    // Arguments are recipient address, subject, body and one attachment path.
    const bool sent =
        SendMail(host, QStringLiteral("prijemce@example.com"), QStringLiteral("Fotografie z programu Kadelo - Česelka"),
                 QStringLiteral("Text"), QStringLiteral("/tmp/kadelo-mail-x/foto.jpg"));
    EXPECT_TRUE(sent);
    // One full session: logon, a single send, then logoff.
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"logon", "send", "logoff"}));
    EXPECT_EQ(provider->logonWindow, 42u);
    // Logon may show its own UI and asks for a fresh session.
    EXPECT_EQ(provider->logonFlags, MAPI_LOGON_UI | MAPI_NEW_SESSION);
    EXPECT_TRUE(provider->logonProfileEmpty);

    ASSERT_TRUE(provider->sent);
    const SentMessage &message = *provider->sent;
    // MAPI_DIALOG asks the mail client to show the message to the user instead of sending it at
    // once.
    EXPECT_EQ(message.flags, MAPI_DIALOG);
    EXPECT_EQ(message.raw.ulReserved, 0u);
    EXPECT_EQ(message.raw.lpszMessageType, nullptr);
    EXPECT_EQ(message.raw.lpszDateReceived, nullptr);
    EXPECT_EQ(message.raw.lpszConversationID, nullptr);
    EXPECT_EQ(message.raw.flFlags, 0u);
    EXPECT_EQ(message.raw.lpOriginator, nullptr);
    EXPECT_EQ(message.subject, "Fotografie z programu Kadelo - Česelka");
    EXPECT_EQ(message.noteText, "Text");

    ASSERT_EQ(message.recipients.size(), 1u);
    const SentRecipient &to = message.recipients[0];
    EXPECT_EQ(to.ulReserved, 0u);
    EXPECT_EQ(to.ulRecipClass, MAPI_TO);
    // When sent through SendMail, the display name is the placeholder, not the address itself.
    EXPECT_EQ(to.name, MailPlaceholderAddress().toStdString());
    EXPECT_EQ(to.address, "SMTP:prijemce@example.com");
    EXPECT_EQ(to.ulEIDSize, 0u);
    EXPECT_EQ(to.lpEntryID, nullptr);

    ASSERT_EQ(message.files.size(), 1u);
    const SentFile &file = message.files[0];
    EXPECT_EQ(file.ulReserved, 0u);
    EXPECT_EQ(file.flFlags, 0u);
    // nPosition is the largest ULONG, the Simple MAPI value for an attachment with no place in the
    // body text.
    EXPECT_EQ(file.nPosition, static_cast<ULONG>(-1));
    EXPECT_EQ(file.pathName, "/tmp/kadelo-mail-x/foto.jpg");
    // The file name is the last component of the path.
    EXPECT_EQ(file.fileName, "foto.jpg");
    EXPECT_EQ(file.lpFileType, nullptr);

    EXPECT_TRUE(message.windowsDisabledDuringSend);
    EXPECT_FALSE(host.disabled);
    // A successful send shows no dialog.
    EXPECT_TRUE(host.shown.shown.isEmpty());
}

struct RequestCase
{
    // Also becomes the test's name through the instantiation lambda, so it must stay a valid
    // googletest name: letters, digits and underscores only.
    const char *name;
    // Raw "key=value" entries, appended in this order.
    QStringList entries;
    // Expected message: recipients as "name|address", attachments as "path|file name".
    QStringList recipients;
    QStringList files;
    std::optional<std::string> subject;
    std::optional<std::string> body;
};

// The fixture supplies the recording provider, and the parameter supplies one table row.
class MailRequestTableTest : public MailSendTest, public testing::WithParamInterface<RequestCase>
{};

TEST_P(MailRequestTableTest, BuildsTheMessage)
{
    MailRequest request;
    // Entries go in one by one, so order effects such as the first of two keys winning can be
    // tested.
    for (const QString &entry : GetParam().entries)
        request.append(entry);
    EXPECT_EQ(SendMapiMail(host, request), SUCCESS_SUCCESS);
    ASSERT_TRUE(provider->sent);
    const SentMessage &message = *provider->sent;

    QStringList recipients;
    for (const SentRecipient &r : message.recipients)
        recipients << QString::fromStdString(r.name + "|" + r.address);
    EXPECT_EQ(recipients, GetParam().recipients);
    // The raw count has to agree with the recipients copied out.
    EXPECT_EQ(message.raw.nRecipCount, static_cast<ULONG>(recipients.size()));
    // lpRecips is null exactly when there are no recipients; lpFiles is checked the same way
    // below.
    EXPECT_EQ(message.raw.lpRecips == nullptr, recipients.isEmpty());

    QStringList files;
    for (const SentFile &f : message.files)
        files << QString::fromStdString(f.pathName + "|" + f.fileName);
    EXPECT_EQ(files, GetParam().files);
    EXPECT_EQ(message.raw.lpFiles == nullptr, files.isEmpty());

    EXPECT_EQ(message.subject, GetParam().subject);
    EXPECT_EQ(message.noteText, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MailRequestTableTest,
    testing::Values(
        RequestCase{"ToWithoutAngleBracketsIsNameAndAddress",
                    {"to=jan@example.com"},
                    {"jan@example.com|SMTP:jan@example.com"},
                    {},
                    std::nullopt,
                    std::nullopt},
        RequestCase{"ToWithDisplayName",
                    {"to=Jan Novák <jan@example.com> x"},
                    {"Jan Novák |SMTP:jan@example.com"},
                    {},
                    std::nullopt,
                    std::nullopt},
        RequestCase{
            "ClosingBracketFirstGivesAnEmptyAddress", {"to=a>b<c"}, {"a>b|SMTP:"}, {}, std::nullopt, std::nullopt},
        RequestCase{"OnlyOneBracketKeepsTheWholeValue", {"to=a<b"}, {"a<b|SMTP:a<b"}, {}, std::nullopt, std::nullopt},
        RequestCase{"NoToSendsNoRecipient", {"subject=S", "body=B"}, {}, {}, "S", "B"},
        RequestCase{"AttachmentsUpToTheFirstMissingNumber",
                    {"attachment0=/a/one.jpg", "attachment2=/a/three.jpg"},
                    {},
                    {"/a/one.jpg|one.jpg"},
                    std::nullopt,
                    std::nullopt},
        RequestCase{"AttachmentsInNumberOrder",
                    {"attachment1=/a/two.jpg", "attachment0=/a/one.jpg", "attachment2=C:three.jpg"},
                    {},
                    {"/a/one.jpg|one.jpg", "/a/two.jpg|two.jpg", "C:three.jpg|three.jpg"},
                    std::nullopt,
                    std::nullopt},
        RequestCase{"NoAttachmentZeroMeansNone", {"attachment1=/a/two.jpg"}, {}, {}, std::nullopt, std::nullopt},
        RequestCase{"NamesInOtherLetterCases",
                    {"TO=x@example.com", "Subject=S", "ATTACHMENT0=/f.jpg", "BoDy=B"},
                    {"x@example.com|SMTP:x@example.com"},
                    {"/f.jpg|f.jpg"},
                    "S",
                    "B"},
        RequestCase{"EmptyValuesCountAsAbsent",
                    {"to=", "subject=", "attachment0=", "body="},
                    {},
                    {},
                    std::nullopt,
                    std::nullopt},
        RequestCase{"TheFirstOfTwoEntriesCounts",
                    {"subject=first", "SUBJECT=second", "subject=third"},
                    {},
                    {},
                    "first",
                    std::nullopt},
        RequestCase{"ValuesMayHoldEqualsSigns", {"body=a=b"}, {}, {}, std::nullopt, "a=b"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MailRequestTest, SetValueReplacesAndAnEmptyValueRemoves)
{
    MailRequest request;
    // Replacing an existing key keeps that entry's place but takes the new spelling of the key, so
    // "to" then "TO" leaves "TO=b" ahead of "subject=s".
    request.setValue(QStringLiteral("to"), QStringLiteral("a"));
    request.setValue(QStringLiteral("subject"), QStringLiteral("s"));
    request.setValue(QStringLiteral("TO"), QStringLiteral("b"));
    EXPECT_EQ(request.entries(), QStringList({"TO=b", "subject=s"}));
    // A null value removes the entry, matched without regard to case.
    request.setValue(QStringLiteral("Subject"), QString());
    EXPECT_EQ(request.entries(), QStringList({"TO=b"}));
    EXPECT_FALSE(request.has(QStringLiteral("subject")));
}

struct FailureCase
{
    const char *name;
    ULONG logonResult;
    ULONG sendResult;
    bool abortSend;
    // What SendMapiMail must return for this row.
    ULONG expected;
    std::vector<std::string> calls;
    // Caption is ignored when text is empty.
    QString text; // empty: nothing shown
    QString caption;
};

class MailFailureTest : public MailSendTest, public testing::WithParamInterface<FailureCase>
{};

TEST_P(MailFailureTest, ReportsOnlyWhatReachedNoMailClient)
{
    const FailureCase &row = GetParam();
    provider->logonResult = row.logonResult;
    provider->sendResult = row.sendResult;
    provider->abortSend = row.abortSend;
    MailRequest request;
    // One recipient, so the request is not empty and reaches the provider.
    request.setValue(QStringLiteral("to"), QStringLiteral("a@example.com"));

    EXPECT_EQ(SendMapiMail(host, request), row.expected);
    EXPECT_EQ(provider->calls, row.calls);
    // Windows must be enabled again on every path, the thrown abort included.
    EXPECT_FALSE(host.disabled);
    if (row.text.isEmpty()) {
        EXPECT_TRUE(host.shown.shown.isEmpty());
    } else {
        ASSERT_EQ(host.shown.shown.size(), 1);
        EXPECT_EQ(host.shown.shown[0].text, row.text);
        EXPECT_EQ(host.shown.shown[0].caption, row.caption);
    }
}

// Logon failure or cancel returns MAPI_E_FAILURE with no send or logoff and shows the error; a
// send result of MAPI_E_LOGIN_FAILURE is passed back and reported; MAPI_USER_ABORT from the send
// is passed back silently; a thrown MapiAbort returns MAPI_E_FAILURE, skips logoff and shows a
// different text and caption.
INSTANTIATE_TEST_SUITE_P(Table, MailFailureTest,
                         testing::Values(FailureCase{"LogonFails",
                                                     MAPI_E_LOGIN_FAILURE,
                                                     0,
                                                     false,
                                                     MAPI_E_FAILURE,
                                                     {"logon"},
                                                     "Vyskytla se chyba během odesílání E-mailu",
                                                     "Error"},
                                         FailureCase{"UserCancelsLogon",
                                                     MAPI_USER_ABORT,
                                                     0,
                                                     false,
                                                     MAPI_E_FAILURE,
                                                     {"logon"},
                                                     "Vyskytla se chyba během odesílání E-mailu",
                                                     "Error"},
                                         FailureCase{"NoMailClientTookTheMessage",
                                                     0,
                                                     MAPI_E_LOGIN_FAILURE,
                                                     false,
                                                     MAPI_E_LOGIN_FAILURE,
                                                     {"logon", "send", "logoff"},
                                                     "Vyskytla se chyba během odesílání E-mailu",
                                                     "Error"},
                                         FailureCase{"DiscardedOrFailedInTheClientIsSilent",
                                                     0,
                                                     MAPI_USER_ABORT,
                                                     false,
                                                     MAPI_USER_ABORT,
                                                     {"logon", "send", "logoff"},
                                                     "",
                                                     ""},
                                         FailureCase{"AbortIsReportedAndTheResultSoFarReturned",
                                                     0,
                                                     0,
                                                     true,
                                                     MAPI_E_FAILURE,
                                                     {"logon", "send"},
                                                     "Chyba při zakládání E-mailu",
                                                     "Kadelo - Česelka"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Outside the fixture, so this test installs and drops the provider state itself.
TEST(MailProviderTest, WithoutAProviderEveryCallReturnsOneAndTheErrorBoxShows)
{
    MapiSetProvider(nullptr);
    LHANDLE session = 0;
    // With no provider, each MAPI entry point returns 1.
    EXPECT_EQ(MAPILogon(0, "", "", 0, 0, &session), 1u);
    MapiMessage message;
    EXPECT_EQ(MAPISendMail(0, 0, &message, 0, 0), 1u);
    EXPECT_EQ(MAPILogoff(0, 0, 0, 0), 1u);

    Host host;
    // SendMail reports the failure as false and shows the send error once.
    EXPECT_FALSE(SendMail(host, "a@example.com", "S", "B", "/f.jpg"));
    EXPECT_EQ(host.shown.texts("message"), QStringList{MailSendErrorText()});
    EXPECT_FALSE(host.disabled);
    // Leaves no provider state behind for later tests.
    MapiForgetProvider();
}

TEST(XdgEmailArgumentsTest, UtfFirstThenSubjectBodyAttachmentsAndRecipient)
{
    MapiRecipDesc to;
    to.ulRecipClass = MAPI_TO;
    to.lpszName = "Jan Novák ";
    to.lpszAddress = "SMTP:jan@example.com";
    MapiFileDesc files[2];
    files[0].lpszPathName = "/a/one.jpg";
    files[1].lpszPathName = "/a/two.jpg";
    MapiMessage message;
    message.lpszSubject = "Předmět";
    message.lpszNoteText = "Text";
    message.nRecipCount = 1;
    message.lpRecips = &to;
    message.nFileCount = 2;
    message.lpFiles = files;
    EXPECT_EQ(XdgEmailProvider::arguments(message),
              QStringList({"--utf8", "--subject", "Předmět", "--body", "Text", "--attach", "/a/one.jpg", "--attach",
                           "/a/two.jpg", "Jan Novák <jan@example.com>"}));

    MapiMessage empty;
    // A message without subject, body, files or recipients gives only the encoding flag.
    EXPECT_EQ(XdgEmailProvider::arguments(empty), QStringList({"--utf8"}));
}

} // namespace

int main(int argc, char **argv)
{
    // The Qt application object exists before any test runs; InitGoogleTest then removes
    // googletest's own flags from argv.
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
