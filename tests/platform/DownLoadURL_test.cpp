/*
 * Runs TDownLoadURL against a small HTTP server inside the test and checks what reaches the disk,
 * what the progress handler hears and which failure is thrown. The fixture gives each test its own
 * temporary folder, server and download, and a handler that records the reports; tests that must
 * act during a transfer install their own handler instead. ExecuteTarget returns only when the
 * download has ended, so cancelling, clicking or starting a second download is done from the
 * handler or from timers it sets. Most failure tests put an old file in place first, to see that
 * it survives.
 */
#include "DownLoadURL.h"
#include "TestHttpServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace std::chrono_literals;

namespace {

// One call of the progress handler, without its text and its cancel flag.
struct TReport {
    std::uint32_t Progress;
    std::uint32_t ProgressMax;
    TURLDownloadStatus Status;
};

// A file that cannot be opened reads as empty, just like an empty one; FolderEntries is what tells
// whether a file exists.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT returns from this function only, so the calling test runs on, though it is
// marked as failed. The file is closed, and so flushed, on return.
void WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Builds a body that is the same on each call. i * 7 alone would repeat every 256 bytes; i / 251
// shifts the pattern, so byte 0 is 0 but byte 256 is 1, and a lost or misplaced block shows in a
// comparison. The largest size used here, 100,000,000, keeps i * 7 near 700 million, within an
// int.
QByteArray Archive(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 7 + i / 251);
    return data;
}

class DownLoadURLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(Dir.isValid());
        Download.Filename = Target;
        // A test that assigns its own handler replaces this one, and Reports then stays empty.
        Download.OnDownloadProgress = [this](TDownLoadURL& sender, std::uint32_t progress,
                                             std::uint32_t progressMax, TURLDownloadStatus status,
                                             const QString&, bool&) {
            EXPECT_EQ(&sender, &Download);
            Reports.push_back({progress, progressMax, status});
        };
    }

    // For downloads meant to fail; the others keep the real time-outs, so a
    // busy machine cannot fail them.
    void ShortTimeouts()
    {
        // With the defaults, a server that never answers would hold each such test for half a
        // minute.
        Download.ConnectTimeout = 300ms;
        Download.StallTimeout = 300ms;
    }

    // The stages in order, with repeats in a row folded into one, because the number of data
    // reports depends on how the bytes arrive. Connecting, begin, data, data, end gives four
    // entries; a stage that came back later would show up twice.
    std::vector<TURLDownloadStatus> Statuses() const
    {
        std::vector<TURLDownloadStatus> statuses;
        for (const auto& r : Reports)
            if (statuses.empty() || statuses.back() != r.Status)
                statuses.push_back(r.Status);
        return statuses;
    }

    // Counts the raw reports, repeats included, unlike Statuses.
    int Count(TURLDownloadStatus status) const
    {
        return static_cast<int>(std::count_if(
            Reports.begin(), Reports.end(), [&](const TReport& r) { return r.Status == status; }));
    }

    // The folder holds only what the test put there: no temporary file is left.
    QStringList FolderEntries() const
    {
        // Hidden entries are listed too, so a leftover whose name starts with a dot is also found.
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Dir has to stay ahead of Target, whose initialiser asks it for a path: members are built in
    // the order declared. They are destroyed in reverse, so the download goes before the server
    // and the folder goes last.
    QTemporaryDir Dir;
    QString Target = Dir.filePath("update.log");
    TTestHttpServer Server;
    TDownLoadURL Download;
    std::vector<TReport> Reports;
};

TEST(DownLoadURLStatus, TheTwoStatusCodesCallersUseHaveTheirOrdinals)
{
    // Pins the numbers themselves: a status inserted ahead of these two would shift them and fail
    // here.
    EXPECT_EQ(dsDownloadingData, 4);
    EXPECT_EQ(dsEndDownloadData, 5);
}

TEST(DownLoadURLTimeouts, DefaultToFifteenAndThirtySeconds)
{
    // A plain object without the fixture, so these are the values a new download starts with.
    TDownLoadURL download;
    EXPECT_EQ(download.ConnectTimeout, 15s);
    EXPECT_EQ(download.StallTimeout, 30s);
}

struct TSuccessCase {
    const char* Name;
    TTestHttpServer::TAnswer Answer;
    int Size;
    // Whether the download can know the size beforehand; if not, ProgressMax is expected to be 0.
    bool LengthKnown;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const TSuccessCase& c, std::ostream* os) { *os << c.Name; }
};

class DownLoadURLSuccess : public DownLoadURLTest,
                           public ::testing::WithParamInterface<TSuccessCase> {};

TEST_P(DownLoadURLSuccess, ReportsTheStagesInOrderAndWritesTheFile)
{
    const TSuccessCase& c = GetParam();
    const QByteArray body = Archive(c.Size);
    Server.Answer("/file.zip", c.Answer, body);
    Download.URL = Server.Url("/file.zip");

    Download.ExecuteTarget();

    EXPECT_EQ(ReadFile(Target), body);
    // The body is fetched with a single request; nothing is asked ahead of it.
    EXPECT_EQ(Server.Requests(), QStringList{"/file.zip"});
    // An empty body brings no data report, so the stages go straight from begin to end.
    const std::vector<TURLDownloadStatus> expected =
        c.Size > 0
            ? std::vector{dsConnecting, dsBeginDownloadData, dsDownloadingData, dsEndDownloadData}
            : std::vector{dsConnecting, dsBeginDownloadData, dsEndDownloadData};
    EXPECT_EQ(Statuses(), expected);
    EXPECT_EQ(Count(dsEndDownloadData), 1);
    ASSERT_FALSE(Reports.empty());
    EXPECT_EQ(Reports.back().Progress, static_cast<std::uint32_t>(c.Size));

    // 0 stands for an unknown length, but an announced length of 0 looks the same, as in the
    // "Empty" case.
    const std::uint32_t expectedMax = c.LengthKnown ? static_cast<std::uint32_t>(c.Size) : 0;
    std::uint32_t previous = 0;
    for (const TReport& r : Reports) {
        // The connecting report comes before any answer, so it cannot carry the length yet.
        if (r.Status == dsConnecting)
            continue;
        EXPECT_EQ(r.ProgressMax, expectedMax);
        // Progress is a running total, not the size of the latest piece: it may stand still but
        // not fall, and its last value is the body's size.
        EXPECT_GE(r.Progress, previous);
        previous = r.Progress;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, DownLoadURLSuccess,
    ::testing::Values(TSuccessCase{"WithLength", TTestHttpServer::TAnswer::Serve, 300000, true},
                      TSuccessCase{"WithoutLength", TTestHttpServer::TAnswer::ServeWithoutLength,
                                   300000, false},
                      TSuccessCase{"Small", TTestHttpServer::TAnswer::Serve, 40, true},
                      TSuccessCase{"Empty", TTestHttpServer::TAnswer::Serve, 0, true}),
    [](const auto& info) { return info.param.Name; });

TEST_F(DownLoadURLTest, ReplacesAnExistingFile)
{
    // The old text is longer than the new, so writing over it without cutting it off would leave a
    // tail that the comparison catches.
    WriteFile(Target, "an older and longer descriptor than the new one");
    Server.Serve("/update.log", "[Tesselvo]\n");
    Download.URL = Server.Url("/update.log");

    Download.ExecuteTarget();

    EXPECT_EQ(ReadFile(Target), "[Tesselvo]\n");
    EXPECT_EQ(FolderEntries(), QStringList{"update.log"});
}

TEST_F(DownLoadURLTest, FollowsAnHttpRedirect)
{
    Server.Redirect("/latest.zip", Server.Url("/v0.5.zip").toLatin1());
    Server.Serve("/v0.5.zip", "zip bytes");
    Download.URL = Server.Url("/latest.zip");

    Download.ExecuteTarget();

    EXPECT_EQ(ReadFile(Target), "zip bytes");
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(Server.Requests(), (QStringList{"/latest.zip", "/v0.5.zip"}));
    EXPECT_EQ(Count(dsRedirecting), 1);
}

// The same object is used twice, so a failed run must leave nothing behind that makes the next one
// refuse to start.
TEST_F(DownLoadURLTest, CanRunAgainAfterAFailure)
{
    Server.AnswerStatus("/missing", 404);
    Server.Serve("/present", "here");
    Download.URL = Server.Url("/missing");
    EXPECT_THROW(Download.ExecuteTarget(), EDownloadError);

    Download.URL = Server.Url("/present");
    Download.ExecuteTarget();
    EXPECT_EQ(ReadFile(Target), "here");
}

// Every failure throws the one exception type, reports no end of data, leaves
// an existing file as it was and no temporary file behind.
struct TFailureCase {
    const char* Name;
    // Called inside the test with that test's own server, which does not exist yet when the cases
    // are registered. It sets up the answer and returns the address to fetch.
    std::function<QString(TTestHttpServer&)> Address;
    friend void PrintTo(const TFailureCase& c, std::ostream* os) { *os << c.Name; }
};

class DownLoadURLFailure : public DownLoadURLTest,
                           public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(DownLoadURLFailure, ThrowsAndLeavesTheOldFile)
{
    WriteFile(Target, "old");
    Download.URL = GetParam().Address(Server);
    // Needed for the causes where the server just goes silent; the others fail without waiting for
    // a clock.
    ShortTimeouts();

    EXPECT_THROW(Download.ExecuteTarget(), EDownloadError);

    EXPECT_EQ(ReadFile(Target), "old");
    EXPECT_EQ(FolderEntries(), QStringList{"update.log"});
    // The end report is thus a sign of success: a handler may rely on it not coming before a
    // failure.
    EXPECT_EQ(Count(dsEndDownloadData), 0);
}

// Shared by the cases and tests below. The case functions read it when they run, after it has been
// initialised.
const QByteArray Body = Archive(200000);

INSTANTIATE_TEST_SUITE_P(
    Causes, DownLoadURLFailure,
    ::testing::Values(
        TFailureCase{"NotFound",
                     [](TTestHttpServer& s) {
                         s.AnswerStatus("/f", 404);
                         return s.Url("/f");
                     }},
        TFailureCase{"ServerError",
                     [](TTestHttpServer& s) {
                         s.AnswerStatus("/f", 500);
                         return s.Url("/f");
                     }},
        TFailureCase{"Refused",
                     [](TTestHttpServer&) { return TTestHttpServer::ClosedPortUrl("/f"); }},
        TFailureCase{"NeverAnswers",
                     [](TTestHttpServer& s) {
                         s.Answer("/f", TTestHttpServer::TAnswer::NeverAnswer);
                         return s.Url("/f");
                     }},
        TFailureCase{"StallsMidBody",
                     [](TTestHttpServer& s) {
                         // Part of the body has arrived by then, so this and the next cause also
                         // check that a half-written file is removed.
                         s.Answer("/f", TTestHttpServer::TAnswer::StallMidBody, Body);
                         return s.Url("/f");
                     }},
        TFailureCase{"DropsMidBody",
                     [](TTestHttpServer& s) {
                         s.Answer("/f", TTestHttpServer::TAnswer::DropMidBody, Body);
                         return s.Url("/f");
                     }},
        TFailureCase{"DropsAtOnce",
                     [](TTestHttpServer& s) {
                         s.Answer("/f", TTestHttpServer::TAnswer::DropAtOnce);
                         return s.Url("/f");
                     }},
        TFailureCase{"RedirectToFtp",
                     [](TTestHttpServer& s) {
                         // The first address is plain HTTP and passes the scheme check, so the
                         // target of the redirect has to be checked as well.
                         s.Redirect("/f", "ftp://127.0.0.1/f");
                         return s.Url("/f");
                     }},
        TFailureCase{"RedirectToFile",
                     [](TTestHttpServer& s) {
                         // A redirect must not turn the download into a copy of a local file: the
                         // target still has to read "old".
                         s.Redirect("/f", "file:///etc/hostname");
                         return s.Url("/f");
                     }},
        TFailureCase{"FtpScheme", [](TTestHttpServer&) { return QString("ftp://127.0.0.1/f"); }},
        TFailureCase{"FileScheme",
                     [](TTestHttpServer&) { return QString("file:///etc/hostname"); }},
        TFailureCase{"NoScheme", [](TTestHttpServer&) { return QString("/etc/hostname"); }},
        TFailureCase{"EmptyAddress", [](TTestHttpServer&) { return QString(); }},
        TFailureCase{"NoHost", [](TTestHttpServer&) { return QString("http:///f"); }},
        TFailureCase{"Malformed", [](TTestHttpServer&) { return QString("http://[::1/f"); }}),
    [](const auto& info) { return info.param.Name; });

TEST_F(DownLoadURLTest, SchemeCheckIgnoresCase)
{
    Server.Serve("/f", "data");
    // The server hands out a lower-case scheme; only its case is changed, so the address still
    // leads to the same server.
    Download.URL = Server.Url("/f").replace("http:", "HTTP:");
    Download.ExecuteTarget();
    EXPECT_EQ(ReadFile(Target), "data");
}

TEST_F(DownLoadURLTest, NonHttpAddressIsRefusedBeforeAnyReport)
{
    Download.URL = "ftp://127.0.0.1/f";
    EXPECT_THROW(Download.ExecuteTarget(), EDownloadError);
    // The scheme is checked before the connecting stage, so the handler hears nothing at all about
    // such an address.
    EXPECT_TRUE(Reports.empty());
}

// A target that cannot be written fails like any other download failure.
struct TUnwritableCase {
    const char* Name;
    // Gets the test's folder, creates in it whatever stands in the way, and returns the file name
    // to download to.
    std::function<QString(const QTemporaryDir&)> Filename;
    friend void PrintTo(const TUnwritableCase& c, std::ostream* os) { *os << c.Name; }
};

class DownLoadURLUnwritable : public DownLoadURLTest,
                              public ::testing::WithParamInterface<TUnwritableCase> {};

TEST_P(DownLoadURLUnwritable, Throws)
{
    // The server's answer is a good one, so only the target can make the download fail.
    Server.Serve("/f", "data");
    Download.URL = Server.Url("/f");
    Download.Filename = GetParam().Filename(Dir);
    EXPECT_THROW(Download.ExecuteTarget(), EDownloadError);
    EXPECT_EQ(Count(dsEndDownloadData), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DownLoadURLUnwritable,
    ::testing::Values(TUnwritableCase{"Empty", [](const QTemporaryDir&) { return QString(); }},
                      TUnwritableCase{"ADirectory",
                                      [](const QTemporaryDir& dir) {
                                          // The target's name is already taken by a folder.
                                          QDir(dir.path()).mkdir("sub");
                                          return dir.filePath("sub");
                                      }},
                      TUnwritableCase{"UnderARegularFile",
                                      [](const QTemporaryDir& dir) {
                                          // A regular file stands where the path needs a folder.
                                          WriteFile(dir.filePath("plain"), "x");
                                          return dir.filePath("plain/update.log");
                                      }},
                      TUnwritableCase{"MissingFolder",
                                      [](const QTemporaryDir& dir) {
                                          // Missing parent folders are not created by the
                                          // download.
                                          return dir.filePath("no/such/folder/update.log");
                                      }}),
    [](const auto& info) { return info.param.Name; });

TEST_F(DownLoadURLTest, ConnectionThatDoesNotOpenTimesOut)
{
    // A TLS connection opens only after the handshake, which a silent server
    // never completes; the stall time-out is long, so only the connection
    // time-out can end this download.
    Server.Answer("/f", TTestHttpServer::TAnswer::NeverAnswer);
    Download.URL = Server.Url("/f").replace("http:", "https:");
    Download.ConnectTimeout = 300ms;
    Download.StallTimeout = 60s;
    // Caught by hand instead of with EXPECT_THROW, because the message is what tells a connection
    // time-out from a stall.
    try {
        Download.ExecuteTarget();
        FAIL() << "no exception";
    } catch (const EDownloadError& e) {
        EXPECT_NE(std::string(e.what()).find("timed out"), std::string::npos) << e.what();
    }
}

TEST_F(DownLoadURLTest, SilenceAfterTheRequestIsAStall)
{
    Server.Answer("/f", TTestHttpServer::TAnswer::NeverAnswer);
    Download.URL = Server.Url("/f");
    // The limits of the previous test swapped: the connection opens quickly, so only the stall
    // limit can end this one within the test's time.
    Download.ConnectTimeout = 60s;
    Download.StallTimeout = 300ms;
    try {
        Download.ExecuteTarget();
        FAIL() << "no exception";
    } catch (const EDownloadError& e) {
        EXPECT_NE(std::string(e.what()).find("stalled"), std::string::npos) << e.what();
    }
}

TEST_F(DownLoadURLTest, CancelFromTheHandlerFailsTheDownload)
{
    WriteFile(Target, "old");
    Server.Serve("/f", Body);
    Download.URL = Server.Url("/f");
    // The flag is an output of the handler: setting it to true ends the download, which then
    // throws like any other failure. Here it becomes true at the first data report.
    Download.OnDownloadProgress = [](TDownLoadURL&, std::uint32_t, std::uint32_t,
                                     TURLDownloadStatus status, const QString&,
                                     bool& cancel) { cancel = status == dsDownloadingData; };
    EXPECT_THROW(Download.ExecuteTarget(), EDownloadError);
    EXPECT_EQ(ReadFile(Target), "old");
}

TEST_F(DownLoadURLTest, HandlerExceptionLeavesTheDownloadUnchanged)
{
    WriteFile(Target, "old");
    Server.Serve("/f", Body);
    Download.URL = Server.Url("/f");
    Download.OnDownloadProgress = [](TDownLoadURL&, std::uint32_t, std::uint32_t,
                                     TURLDownloadStatus status, const QString&, bool&) {
        if (status == dsDownloadingData)
            throw std::logic_error("handler failed");
    };
    // The handler's exception reaches the caller with its own type, not turned into an
    // EDownloadError, and the clean-up still takes place.
    EXPECT_THROW(Download.ExecuteTarget(), std::logic_error);
    EXPECT_EQ(ReadFile(Target), "old");
    EXPECT_EQ(FolderEntries(), QStringList{"update.log"});
}

TEST_F(DownLoadURLTest, ASecondDownloadCannotStartWhileOneRuns)
{
    Server.Serve("/f", "data");
    Download.URL = Server.Url("/f");
    int refused = 0;
    Download.OnDownloadProgress = [&](TDownLoadURL& sender, std::uint32_t, std::uint32_t,
                                      TURLDownloadStatus status, const QString&, bool&) {
        // Acting on one stage only keeps the count at 1; trying at every report would count a
        // refusal for each.
        if (status != dsBeginDownloadData)
            return;
        try {
            // Called from inside the running download. The inner call throws at once, and the
            // outer one must carry on and finish the file.
            sender.ExecuteTarget();
        } catch (const EDownloadError&) {
            ++refused;
        }
    };
    Download.ExecuteTarget();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(ReadFile(Target), "data");
}

// The cause a download failed with; none when it succeeded.
std::optional<TDownloadFailure> FailureOf(TDownLoadURL& download)
{
    // Only EDownloadError is turned into a cause; any other exception passes through and fails the
    // test.
    try {
        download.ExecuteTarget();
    } catch (const EDownloadError& e) {
        return e.Cause();
    }
    return std::nullopt;
}

TEST(DownLoadURLLimits, DefaultToNoSizeLimitAndOneBytePerSecond)
{
    TDownLoadURL download;
    // 0 means no limit here, not that only empty bodies are taken.
    EXPECT_EQ(download.MaxSize, 0);
    EXPECT_EQ(download.MinRate, 1.0);
    EXPECT_FALSE(download.Running());
    download.Cancel(); // nothing runs: nothing happens
}

// A body larger than MaxSize fails, whether or not its length is announced;
// a body of exactly MaxSize is taken.
struct TSizeCase {
    const char* Name;
    TTestHttpServer::TAnswer Answer;
    int Size;
    // Whether the body is within the limit of 65,536 bytes that the test sets.
    bool Accepted;
    friend void PrintTo(const TSizeCase& c, std::ostream* os) { *os << c.Name; }
};

class DownLoadURLSize : public DownLoadURLTest, public ::testing::WithParamInterface<TSizeCase> {};

TEST_P(DownLoadURLSize, RefusesMoreThanTheLimit)
{
    WriteFile(Target, "old");
    Server.Answer("/f", GetParam().Answer, Archive(GetParam().Size));
    Download.URL = Server.Url("/f");
    Download.MaxSize = 64 * 1024;

    const std::optional<TDownloadFailure> failure = FailureOf(Download);

    // A refused body leaves the old content; an accepted one replaces it. Either way the target is
    // the only file in the folder.
    if (GetParam().Accepted) {
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(ReadFile(Target), Archive(GetParam().Size));
    } else {
        EXPECT_EQ(failure, TDownloadFailure::TooLarge);
        EXPECT_EQ(ReadFile(Target), "old");
    }
    EXPECT_EQ(FolderEntries(), QStringList{"update.log"});
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, DownLoadURLSize,
    ::testing::Values(
        TSizeCase{"AtTheLimit", TTestHttpServer::TAnswer::Serve, 64 * 1024, true},
        TSizeCase{"AtTheLimitWithoutLength", TTestHttpServer::TAnswer::ServeWithoutLength,
                  64 * 1024, true},
        TSizeCase{"AnnouncedOverTheLimit", TTestHttpServer::TAnswer::Serve, 64 * 1024 + 1, false},
        TSizeCase{"SentOverTheLimit", TTestHttpServer::TAnswer::ServeWithoutLength, 100000,
                  false},
        TSizeCase{"HundredMegabytesAnnounced", TTestHttpServer::TAnswer::StallMidBody,
                  100 * 1000 * 1000, false}),
    [](const auto& info) { return info.param.Name; });

TEST_F(DownLoadURLTest, EndlessChunkedBodyFailsAtTheSizeLimit)
{
    WriteFile(Target, "old");
    // No length is announced and the body never ends, so only counting the bytes received can stop
    // it: 65 chunks make 65,000 bytes, and the 66th takes the total to 66,000, past the limit of
    // 65,536.
    Server.Stream("/f", TTestHttpServer::TAnswer::EndlessChunked, QByteArray(1000, 'c'), 1);
    Download.URL = Server.Url("/f");
    Download.MaxSize = 64 * 1024;

    EXPECT_EQ(FailureOf(Download), TDownloadFailure::TooLarge);
    EXPECT_EQ(ReadFile(Target), "old");
    EXPECT_EQ(FolderEntries(), QStringList{"update.log"});
}

// Each byte restarts no clock: a trickle under the least rate is a stall.
TEST_F(DownLoadURLTest, TrickleUnderTheLeastRateIsAStall)
{
    WriteFile(Target, "old");
    Server.Stream("/f", TTestHttpServer::TAnswer::Trickle, "trickle", 20);
    Download.URL = Server.Url("/f");
    Download.StallTimeout = 400ms;
    Download.MinRate = 500; // 200 bytes per 400 ms; the server sends about 20

    EXPECT_EQ(FailureOf(Download), TDownloadFailure::Stalled);
    // Data did arrive, so the stall comes from the low rate and not from silence.
    EXPECT_GT(Count(dsDownloadingData), 0);
    EXPECT_EQ(ReadFile(Target), "old");
    EXPECT_EQ(FolderEntries(), QStringList{"update.log"});
}

TEST_F(DownLoadURLTest, EndlessChunkedBodyWithoutLimitIsCancelledAtOnce)
{
    WriteFile(Target, "old");
    Server.Stream("/f", TTestHttpServer::TAnswer::EndlessChunked, QByteArray(1000, 'c'), 5);
    Download.URL = Server.Url("/f");
    int chunks = 0;
    Download.OnDownloadProgress = [&](TDownLoadURL& sender, std::uint32_t, std::uint32_t,
                                      TURLDownloadStatus status, const QString&, bool&) {
        // The equality holds once, so one Cancel is queued. The zero timer runs it from the event
        // loop inside ExecuteTarget after the handler has returned, which tests cancelling from
        // outside the handler.
        if (status == dsDownloadingData && ++chunks == 20)
            QTimer::singleShot(0, [&sender] { sender.Cancel(); });
    };

    EXPECT_EQ(FailureOf(Download), TDownloadFailure::Cancelled);
    // The object is idle again once the exception is out, and so is free for another run.
    EXPECT_FALSE(Download.Running());
    EXPECT_EQ(ReadFile(Target), "old");
    EXPECT_EQ(FolderEntries(), QStringList{"update.log"});
}

TEST_F(DownLoadURLTest, CancelStopsAStalledTransfer)
{
    Server.Answer("/f", TTestHttpServer::TAnswer::StallMidBody, Body);
    Download.URL = Server.Url("/f");
    Download.OnDownloadProgress = [&](TDownLoadURL& sender, std::uint32_t, std::uint32_t,
                                      TURLDownloadStatus status, const QString&, bool&) {
        // The delay lets the transfer fall silent first. The stall limit is still its default of
        // 30 seconds, so Cancel is what ends the wait.
        if (status == dsDownloadingData)
            QTimer::singleShot(100, [&sender] { sender.Cancel(); });
    };
    EXPECT_EQ(FailureOf(Download), TDownloadFailure::Cancelled);
    // No file was there beforehand, so an empty folder means that neither a partial target nor a
    // temporary file is left.
    EXPECT_TRUE(FolderEntries().isEmpty());
}

// With a widget open to input, a click there is handled during the download,
// and clicks elsewhere are dropped, not handled later.
TEST_F(DownLoadURLTest, OnlyTheOpenWidgetTakesInputDuringTheDownload)
{
    QWidget window;
    auto* abort = new QPushButton("abort", &window);
    auto* other = new QPushButton("other", &window);
    // Both buttons start at the window's corner; this one is moved down so that they do not lie on
    // top of each other.
    other->move(0, 40);
    window.show();
    int otherClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    QObject::connect(abort, &QPushButton::clicked, [&] { Download.Cancel(); });

    Server.Answer("/f", TTestHttpServer::TAnswer::StallMidBody, Body);
    Download.URL = Server.Url("/f");
    // The widget itself is named, not its window, so the other button in the same window is closed
    // to input too.
    Download.InputOpenTo = abort;
    Download.OnDownloadProgress = [&](TDownLoadURL&, std::uint32_t, std::uint32_t,
                                      TURLDownloadStatus status, const QString&, bool&) {
        if (status != dsDownloadingData)
            return;
        // Runs in the download's own event loop. The abort click comes last because it ends the
        // download, and the other two have to be tried while it is still running.
        QTimer::singleShot(50, [&] {
            QTest::mouseClick(other, Qt::LeftButton);
            QTest::keyClick(other, Qt::Key_Space);
            QTest::mouseClick(abort, Qt::LeftButton);
        });
    };

    EXPECT_EQ(FailureOf(Download), TDownloadFailure::Cancelled);
    // Handles whatever is still queued, so input that was merely put off until the end would be
    // counted by the next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(FolderEntries().isEmpty());
}

// Another window brought to the front during the download (a click on it)
// does not hide the open widget's window: that comes back in front.
TEST_F(DownLoadURLTest, TheOpenWidgetsWindowStaysInFront)
{
    QWidget updateWindow;
    auto* abort = new QPushButton("abort", &updateWindow);
    QObject::connect(abort, &QPushButton::clicked, [&] { Download.Cancel(); });
    QWidget editorWindow;
    editorWindow.show();
    updateWindow.show();
    // The window has to be on screen before the download starts, or the later question of which
    // one is active would mean little.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&updateWindow));

    Server.Answer("/f", TTestHttpServer::TAnswer::StallMidBody, Body);
    Download.URL = Server.Url("/f");
    Download.InputOpenTo = abort;
    // Null until the timer has fired; from then on, data reports no longer bring the editor window
    // forward.
    QWidget* activeAfter = nullptr;
    Download.OnDownloadProgress = [&](TDownLoadURL&, std::uint32_t, std::uint32_t,
                                      TURLDownloadStatus status, const QString&, bool&) {
        if (status != dsDownloadingData || activeAfter)
            return;
        editorWindow.activateWindow();
        // Leaves time for the update window to come back before the active one is noted. The click
        // then ends the download, which would otherwise wait for the stall limit.
        QTimer::singleShot(300, [&] {
            activeAfter = QApplication::activeWindow();
            QTest::mouseClick(abort, Qt::LeftButton);
        });
    };

    EXPECT_EQ(FailureOf(Download), TDownloadFailure::Cancelled);
    EXPECT_EQ(activeAfter, &updateWindow);
}

} // namespace
