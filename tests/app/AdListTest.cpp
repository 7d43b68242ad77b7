/*
 * Tests for the ad list that the internet manager reads and writes, and for the HTTP transfer
 * helper. Single-line cases check how ParseAdLine reads a line and how GenAdLine writes it back.
 * File cases place files in the data folder and run Init and then destroy the manager. A fill-up
 * case moves parsed ads into mPrevAds and lets EnsureSufficientMoreGamesAds choose among them. The
 * HTTP cases check URL resolution, the request text Get builds, and that Reset and destruction
 * return without waiting.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "framework/app/HTTPTransfer.h"
#include "framework/app/InternetManager.h"

using AppTest::AppEnvironment;
using AppTest::TestApp;
using Quib::AdInstance;
using Quib::HTTPTransfer;
using Quib::InternetManager;

TEST(AdList, LinesParseAndWriteBack)
{
    struct Case {
        const char* line;
        const char* written; // null: the line is ignored
        int type;
    };
    // Each written line ends in a space. A line without a type word counts as a popup, and the
    // type word is read in any case. A doubled space gives an empty field that writes back as 0.
    // With no image part the flags write as 0 0; with images but no flags they write as 1 0. An
    // unknown type, a lone type word or an empty line adds nothing.
    const Case cases[] = {
        {"popup 3 7 | pics/a.jpg pics/b.jpg | 1 0", "popup 3 7 | pics/a.jpg pics/b.jpg | 1 0 ", Quib::AD_POPUP},
        {"3 7 | a.jpg", "popup 3 7 | a.jpg | 1 0 ", Quib::AD_POPUP},
        {"MORE Name key | x.png | 0 1", "more Name key | x.png | 0 1 ", Quib::AD_MORE_GAMES},
        {"  popup 1 2", "popup 1 2 | | 0 0 ", Quib::AD_POPUP},
        {"popup 1  2 | a", "popup 1 0 | a | 1 0 ", Quib::AD_POPUP},
        {"banner 1 2 | x", nullptr, 0},
        {"popup", nullptr, 0},
        {"", nullptr, 0},
    };
    AppEnvironment env;
    TestApp app;
    for (const Case& c : cases) {
        InternetManager manager(&app);
        manager.ParseAdLine(c.line, false);
        if (!c.written) {
            EXPECT_TRUE(manager.mAds.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(manager.mAds.size(), 1u) << c.line;
        EXPECT_EQ(manager.mAds.front().mType, c.type) << c.line;
        EXPECT_EQ(InternetManager::GenAdLine(manager.mAds.front()), c.written) << c.line;
        manager.mAds.clear();
    }
}

TEST(AdList, TheFileRoundTripsAndIsKeptWhenTheListIsEmpty)
{
    AppEnvironment env;
    TestApp app;
    app.Init(); // the data folder is now the current folder
    // Lines are in the written form with CRLF endings, so the file read back after the manager is
    // gone must match byte for byte.
    const std::string list = "popup 3 7 | pics/a.jpg | 1 0 \r\n"
                             "more Bramble tides | more/t.png | 1 0 \r\n";
    env.WriteDataFile("adlist.txt", list);
    // Only the popup's image exists; more/t.png is never written, so the more-games ad does not
    // count as new.
    env.WriteDataFile("pics/a.jpg", "");
    {
        InternetManager manager(&app);
        EXPECT_TRUE(manager.Init());
        EXPECT_EQ(manager.mAds.size(), 2u);
        EXPECT_TRUE(manager.HasNewAds(Quib::AD_POPUP, false));
        EXPECT_FALSE(manager.HasNewAds(Quib::AD_MORE_GAMES, true)); // its image is missing
    }
    EXPECT_EQ(TestSupport::ReadFile(env.DataFolder() + "/adlist.txt"), list);

    // With no usable line, Init still succeeds with no ads, and the file must stay exactly as it
    // was.
    env.WriteDataFile("adlist.txt", "nothing usable\r\n");
    {
        InternetManager manager(&app);
        EXPECT_TRUE(manager.Init());
        EXPECT_TRUE(manager.mAds.empty());
    }
    EXPECT_EQ(TestSupport::ReadFile(env.DataFolder() + "/adlist.txt"), "nothing usable\r\n");
}

TEST(AdList, MoreGamesAdsAreFilledUpPreferringUnusedKeys)
{
    AppEnvironment env;
    TestApp app;
    app.Init();
    for (const char* file : {"m1.png", "m2.png", "m3.png", "p1.png", "p2.png", "p3.png", "f.png"})
        env.WriteDataFile(file, "");
    InternetManager manager(&app);
    for (const char* line : {"more A ka | m1.png | 1 0", "more B kb | m2.png | 1 0", "more C kc | m3.png | 1 0",
                             "more F kf | f.png | 1 1", "popup 1 2 | m1.png | 1 1"})
        manager.ParseAdLine(line, false);
    // Earlier ads: one whose key is used (case aside), one missing its file, one new key.
    for (const char* line : {"more P1 KA | p1.png | 1 0", "more P2 kz | gone.png | 1 0", "more P3 kd | p3.png | 1 0"})
        manager.ParseAdLine(line, false);
    // Moves the three earlier ads, from position 5 on, into mPrevAds, leaving the five current
    // ones in mAds.
    manager.mPrevAds.splice(manager.mPrevAds.end(), manager.mAds, std::next(manager.mAds.begin(), 5),
                            manager.mAds.end());

    manager.EnsureSufficientMoreGamesAds();
    std::vector<std::string> order;
    for (const AdInstance& ad : manager.mAds)
        order.push_back(ad.mMoreText + (ad.mFillIn ? "*" : ""));
    // The fill-in popup is dropped; P3 (unused key) is taken first, so the
    // fill-in F is not needed and leaves, and P1 with its used key waits.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "P3*"}));

    // Raising the minimum to six asks for more: P1 now comes in as a fill-in despite its used key,
    // but P2 never does because gone.png was not written, so the list stops at five.
    manager.mMinMoreGamesAds = 6;
    manager.EnsureSufficientMoreGamesAds();
    order.clear();
    for (const AdInstance& ad : manager.mAds)
        order.push_back(ad.mMoreText + (ad.mFillIn ? "*" : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "P3*", "P1*"}));
}

TEST(HTTP, AbsoluteAddressesAndTheRequestText)
{
    struct Case {
        const char* base;
        const char* rel;
        const char* url;
    };
    // Relative paths resolve against the base's folder, and a leading slash against its host. A
    // base with no path gets a slash, and an absolute address replaces the base.
    const Case cases[] = {
        {"http://h.example/d/list.txt", "img/a.png", "http://h.example/d/img/a.png"},
        {"http://h.example/d/list.txt", "/img/a.png", "http://h.example/img/a.png"},
        {"http://h.example", "a.png", "http://h.example/a.png"},
        {"http://h.example", "/a.png", "http://h.example/a.png"},
        {"http://h.example/d/", "http://o.example/x", "http://o.example/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HTTPTransfer::GetAbsURL(c.base, c.rel), c.url) << c.base << " + " << c.rel;

    HTTPTransfer transfer;
    transfer.Get("http://h:8080/base/", "x?y");
    EXPECT_EQ(transfer.mProtocol, "http");
    EXPECT_EQ(transfer.mHost, "h");
    EXPECT_EQ(transfer.mPort, 8080);
    EXPECT_EQ(transfer.mPath, "/base/x?y");
    EXPECT_EQ(transfer.mSendText, "GET /base/x?y HTTP/1.0\r\nUser-Agent: Mozilla/4.0 (compatible; kestro)\r\n"
                                  "Host: h\r\nConnection: close\r\n\r\n");
    // The test never waits after Get, so the result is still pending and the content empty.
    EXPECT_EQ(transfer.GetResultCode(), HTTPTransfer::RESULT_PENDING);
    EXPECT_EQ(transfer.GetContent(), "");

    // A bare host gets path / and port 80.
    transfer.PrepareTransfer("plainhost");
    EXPECT_EQ(transfer.mHost, "plainhost");
    EXPECT_EQ(transfer.mPath, "/");
    EXPECT_EQ(transfer.mPort, 80);
}

TEST(HTTP, NeitherResetNorTheDestructorWaitsForATransfer)
{
    auto transfer = std::make_unique<HTTPTransfer>();
    int firstId = transfer->mTransferId;
    transfer->Get("http://h.example/", "list.txt");
    EXPECT_EQ(transfer->GetResultCode(), HTTPTransfer::RESULT_PENDING);
    // Reset drops the pending transfer at once: idle, URL cleared, new transfer id.
    transfer->Reset();
    EXPECT_EQ(transfer->GetResultCode(), HTTPTransfer::RESULT_IDLE);
    EXPECT_NE(transfer->mTransferId, firstId);
    EXPECT_EQ(transfer->mURL, "");
    transfer->Get("http://h.example/", "again.txt");
    // Destroying the object with a second transfer pending must also return.
    transfer.reset();
}
