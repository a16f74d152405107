// Claims: one station per request, the next request free to arrive, a killed station's claims found.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Errors.h"
#include "reports/RequestClaim.h"
#include "support/ScratchMount.h"

using namespace rz;

namespace {

// A fixed time gives predictable claim stamps; the claim test below shows the stamp it produces.
const QDateTime kMarch2(QDate(2025, 3, 2), QTime(14, 3, 9));

// The temporary folder serves as the inbox, and Drop puts a request in it as a client would.
class RequestClaimTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Inbox(const QString& name) const { return dir.filePath(name); }
    void Drop(const QString& name, const QByteArray& bytes) {
        QFile file(Inbox(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Lists regular, non-hidden files sorted by name.
    QStringList Files(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

// ClaimFileName joins the request name, stamp, id and a nonzero report number into a ".claimed"
// name. ParseClaimName accepts only that form: a name without a number parses as number 0, and the
// cases show rejection of a trailing extension after ".claimed", an empty request name, a short
// stamp, an uppercase id and an explicit "-0".
TEST(ClaimName, ReadsBackWhatItWritesAndNothingElse) {
    const ClaimName numbered{"bottle-request.ini", "20250302_140309", "0123456789abcdef", 2};
    EXPECT_EQ(ClaimFileName(numbered), "bottle-request.ini.20250302_140309-0123456789abcdef-2.claimed");
    const struct {
        const char* fileName;
        std::optional<ClaimName> name;
    } cases[] = {
        {"bottle-request.ini.20250302_140309-0123456789abcdef-2.claimed", numbered},
        {"r.17.ini.20250302_140309-0123456789abcdef.claimed",
         ClaimName{"r.17.ini", "20250302_140309", "0123456789abcdef", 0}},
        {"bottle-request.ini", std::nullopt},
        {"x.20250302_140309-0123456789abcdef.claimed.ini", std::nullopt},
        {".20250302_140309-0123456789abcdef.claimed", std::nullopt},
        {"x.20250302_1403-0123456789abcdef.claimed", std::nullopt},
        {"x.20250302_140309-0123456789ABCDEF.claimed", std::nullopt},
        {"x.20250302_140309-0123456789abcdef-0.claimed", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const std::optional<ClaimName> parsed = ParseClaimName(c.fileName);
        // Presence must match before the fields are compared; a rejected name has no fields to
        // check.
        ASSERT_EQ(parsed.has_value(), c.name.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->requestName, c.name->requestName);
        EXPECT_EQ(parsed->stamp, c.name->stamp);
        EXPECT_EQ(parsed->id, c.name->id);
        EXPECT_EQ(parsed->reportNumber, c.name->reportNumber);
    }
}

// Claiming renames the request away, so its inbox name is free for the next request.
TEST_F(RequestClaimTest, AClaimedRequestIsNobodyElsesAndItsNameIsFreeForTheNext) {
    Drop("bottle-request.ini", "first");
    std::optional<ClaimedRequest> claim = ClaimRequest(Inbox("bottle-request.ini"), kMarch2);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->requestPath(), Inbox("bottle-request.ini"));
    EXPECT_EQ(claim->stamp(), "20250302_140309");
    EXPECT_EQ(Read(claim->path()), "first");
    EXPECT_FALSE(QFile::exists(Inbox("bottle-request.ini")));
    // A second station finds nothing to claim, and nothing to recover while the first one works.
    EXPECT_FALSE(ClaimRequest(Inbox("bottle-request.ini"), kMarch2));
    // The claim object still holds its claim, so it is not offered for recovery.
    EXPECT_TRUE(RecoverClaims(dir.path(), "bottle-request.ini").empty());

    // The next request arrives under the old name and is claimed apart.
    Drop("bottle-request.ini", "second");
    std::optional<ClaimedRequest> next = ClaimRequest(Inbox("bottle-request.ini"), kMarch2);
    ASSERT_TRUE(next);
    // Both claims share the stamp, so their paths differ by something else in the claim name.
    EXPECT_NE(next->path(), claim->path());
    EXPECT_EQ(Read(next->path()), "second");
}

// Claims made inside the block are released when their objects are destroyed. Recovery returns
// only unheld claims of the watched name, ordered by stamp, not by when they were claimed.
TEST_F(RequestClaimTest, TheClaimsOfAStoppedStationAreRecoveredOldestFirst) {
    Drop("bottle-request.ini", "later");
    Drop("other.ini", "not watched");
    {
        // Five seconds later, so its stamp sorts after the one claimed next. RecordReportNumber's
        // 3 outlives the object, as the recovery below reads back.
        std::optional<ClaimedRequest> later = ClaimRequest(Inbox("bottle-request.ini"), kMarch2.addSecs(5));
        RecordReportNumber(*later, 3);
        Drop("bottle-request.ini", "earlier");
        // Claimed second, but with the earlier time, so it is recovered first.
        ClaimRequest(Inbox("bottle-request.ini"), kMarch2);
        // Claimed under a name that is not watched, so only the all-names recovery finds it.
        ClaimRequest(Inbox("other.ini"), kMarch2);
    }  // the station stops: its locks are free
    Drop("bottle-request.ini", "held");
    // Still held while the test runs, so recovery skips it.
    std::optional<ClaimedRequest> held = ClaimRequest(Inbox("bottle-request.ini"), kMarch2);

    std::vector<ClaimedRequest> recovered = RecoverClaims(dir.path(), "bottle-request.ini");
    ASSERT_EQ(recovered.size(), 2u);
    EXPECT_EQ(Read(recovered[0].path()), "earlier");
    // A claim with no recorded number reads as 0.
    EXPECT_EQ(recovered[0].reportNumber(), 0);
    EXPECT_EQ(Read(recovered[1].path()), "later");
    EXPECT_EQ(recovered[1].reportNumber(), 3);
    EXPECT_EQ(recovered[1].stamp(), "20250302_140314");
    for (const ClaimedRequest& claim : recovered) {
        EXPECT_TRUE(claim.recovered());
        EXPECT_EQ(claim.requestPath(), Inbox("bottle-request.ini"));
    }
    // Recovered once: they are held now.
    EXPECT_TRUE(RecoverClaims(dir.path(), "bottle-request.ini").empty());
    // An empty name matches every request name, and only other.ini's claim is left unheld.
    EXPECT_EQ(RecoverClaims(dir.path(), QString()).size(), 1u);  // other.ini's
}

// ReturnToInbox renames the claim back only if its old name is free. Otherwise it returns false
// and leaves the newer request untouched.
TEST_F(RequestClaimTest, ARequestReturnsToTheInboxUnlessItsNameIsTaken) {
    Drop("bottle-request.ini", "first");
    std::optional<ClaimedRequest> claim = ClaimRequest(Inbox("bottle-request.ini"), kMarch2);
    Drop("bottle-request.ini", "second");
    EXPECT_FALSE(ReturnToInbox(*claim));
    EXPECT_EQ(Read(Inbox("bottle-request.ini")), "second");
    ASSERT_TRUE(QFile::remove(Inbox("bottle-request.ini")));
    EXPECT_TRUE(ReturnToInbox(*claim));
    // After the return, only the request is left in the inbox; the claim file is gone.
    EXPECT_EQ(Files(dir.path()), QStringList{"bottle-request.ini"});
    EXPECT_EQ(Read(Inbox("bottle-request.ini")), "first");
}

// Archiving the same name at the same stamp numbers each later copy, and creates the nested
// folder. The sorted listing puts "_2" and "_3" before the bare name, because digits sort before
// letters.
TEST_F(RequestClaimTest, ArchivedRequestsAreNumberedAndNeverReplaced) {
    const QString archive = dir.filePath("archive/deeper");
    for (const char* content : {"one", "two", "three"}) {
        Drop("bottle-request.ini", content);
        std::optional<ClaimedRequest> claim = ClaimRequest(Inbox("bottle-request.ini"), kMarch2);
        ArchiveClaim(*claim, archive, kMarch2);
    }
    EXPECT_EQ(Files(archive),
              QStringList({"20250302_140309_2_bottle-request.ini", "20250302_140309_3_bottle-request.ini",
                           "20250302_140309_bottle-request.ini"}));
    EXPECT_EQ(Read(archive + "/20250302_140309_3_bottle-request.ini"), "three");
    // All three claims left the inbox.
    EXPECT_EQ(Files(dir.path()), QStringList());
}

TEST_F(RequestClaimTest, AReadOnlyInboxIsNoClaimAndSaysWhy) {
    test::ScratchMount inbox(64);
    // Some systems cannot mount a scratch file system, and then the test is skipped rather than
    // failed.
    if (!inbox.mounted()) GTEST_SKIP() << inbox.why();
    const QString request = inbox.filePath("bottle-request.ini");
    QFile file(request);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Parameters]\n");
    file.close();
    ASSERT_TRUE(inbox.MakeReadOnly());
    try {
        ClaimRequest(request, kMarch2);
        // This is reached only if the claim did not throw.
        FAIL() << "claimed";
    } catch (const EInOutError& e) {
        // The message names the request and the system's reason.
        EXPECT_EQ(e.text(), "Cannot claim request file \"" + request + "\": Read-only file system");
    }
    // A failed claim leaves the request as it was.
    EXPECT_EQ(Read(request), "[Parameters]\n");
}

}  // namespace
