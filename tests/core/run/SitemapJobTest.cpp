#include <gtest/gtest.h>

#include "core/model/JobMessages.h"
#include "support/JobRun.h"
#include "support/StringPrinter.h"

namespace linkloom {
namespace {

using test::FakeHost;
using test::HostFor;
using test::TempTree;
using Calls = std::vector<std::string>;

const std::string kWildcards = "message 16 please enter a list of extensions, not wildcards";
const std::string kNoFolder = "message 16 please enter a valid path to scan for web files";
const std::string kNoUrl = "message 16 please specify the CANONICAL full website URL";
const std::string kNoFiles =
    "message 48 no files match the criteria\ntry scanning a different folder or adjust search settings";

class SitemapJobTest : public ::testing::Test {
protected:
    TempTree tree;
    FakeHost host = HostFor(tree);
    JobOutcome Run() { return SitemapJob(host).Run(); }
};

TEST_F(SitemapJobTest, ChecksExtensionsThenFolderThenUrlAndStopsAtTheFirst) {
    host.inputs.extensions = u"*.htm";
    host.inputs.folder = u"";
    host.inputs.rootUrl = u"";
    EXPECT_EQ(Run(), JobOutcome::Rejected);
    EXPECT_EQ(host.calls, (Calls{kWildcards, "focus extensions"}));

    host.calls.clear();
    host.inputs.extensions = u"htm";
    EXPECT_EQ(Run(), JobOutcome::Rejected);
    EXPECT_EQ(host.calls, (Calls{kNoFolder, "focus folder"}));

    host.calls.clear();
    host.inputs.folder = tree.Root();
    EXPECT_EQ(Run(), JobOutcome::Rejected);
    EXPECT_EQ(host.calls, (Calls{kNoUrl, "focus url"}));
    EXPECT_TRUE(host.saved.empty());
}

TEST_F(SitemapJobTest, RejectsFoldersThatAreFilesOrMissing) {
    const auto file = tree.File("a.htm");
    for (const String& folder : {test::ToEnginePath(file), test::ToEnginePath(tree.Path() / "missing"),
                                 String(u"|") + tree.Root(), String(u"   ")}) {
        host.calls.clear();
        host.inputs.folder = folder;
        EXPECT_EQ(Run(), JobOutcome::Rejected) << folder.ToUtf8();
        EXPECT_EQ(host.calls, (Calls{kNoFolder, "focus folder"}));
    }
}

TEST_F(SitemapJobTest, AcceptsTheFirstOfFoldersJoinedByBars) {
    tree.File("a.htm");
    host.inputs.folder = String(u"  ") + tree.Root() + u"  | /elsewhere";
    EXPECT_EQ(Run(), JobOutcome::Document);
    EXPECT_EQ(host.saved.at(0).folder, tree.Root());
}

TEST_F(SitemapJobTest, AcceptsOnlyLowerCaseHttpUrlsAndEndsThemInASlash) {
    tree.File("a.htm");
    for (const char16_t* url : {u"HTTP://example.com/", u"example.com", u"http:/example.com", u" ftp://x/"}) {
        host.calls.clear();
        host.inputs.rootUrl = url;
        EXPECT_EQ(Run(), JobOutcome::Rejected);
        EXPECT_EQ(host.calls, (Calls{kNoUrl, "focus url"}));
    }
    // A root of the right form that no public sitemap may hold is refused with the reason.
    for (const auto& [url, message] : {std::pair{u"httpx://example.com/", JobMessage::kUrlScheme},
                                       std::pair{u"http://example.com:65536/", JobMessage::kUrlPort},
                                       std::pair{u"https://user:password@example.com/", JobMessage::kUrlUser}}) {
        host.calls.clear();
        host.inputs.rootUrl = url;
        EXPECT_EQ(Run(), JobOutcome::Rejected);
        EXPECT_EQ(host.calls, (Calls{"message 16 " + String(message).ToUtf8(), "focus url"}));
    }
    EXPECT_TRUE(host.saved.empty());
    host.inputs.rootUrl = u"  https://example.com/site";
    EXPECT_EQ(Run(), JobOutcome::Document);
    EXPECT_EQ(host.saved.at(0).rootUrl, String(u"https://example.com/site/"));
    EXPECT_EQ(test::Locations(host.document), (std::vector<std::string>{"https://example.com/site/a.htm"}));
}

TEST_F(SitemapJobTest, RefusesRootUrlsThatWouldBreakTheDocument) {
    tree.File("a.htm");
    for (const String& url : {String(u"https://example.com/a\x01b/"), String(u"https://example.com/\uFFFE/"),
                              String(u"https://example.com/site  "), String(u"https://exa mple.com/"),
                              String(u"http://"), String(u"https://example.com/?lang=en"),
                              String(u"https://example.com/#top"),
                              String(u"https://example.com/") + std::u16string(2000, u'p')}) {
        host.calls.clear();
        host.inputs.rootUrl = url;
        EXPECT_EQ(Run(), JobOutcome::Rejected) << url.ToUtf8();
        EXPECT_EQ(host.calls, (Calls{kNoUrl, "focus url"}));
    }
    EXPECT_TRUE(host.saved.empty());

    host.inputs.rootUrl = u"https://example.com/caf\u00E9/\"q\"<b>\\%zz";
    ASSERT_EQ(Run(), JobOutcome::Document);
    EXPECT_EQ(host.saved.at(0).rootUrl, String(u"https://example.com/caf%C3%A9/%22q%22%3Cb%3E%5C%25zz/"));
    EXPECT_EQ(test::Locations(host.document),
              (std::vector<std::string>{"https://example.com/caf%C3%A9/%22q%22%3Cb%3E%5C%25zz/a.htm"}));
}

TEST_F(SitemapJobTest, SavesTheNormalisedInputsBeforeTheWalk) {
    tree.File("a.htm");
    host.inputs.extensions = u"";
    host.flags = 19;
    host.inputs.subfolders = false;
    host.inputs.excludeNoindex = true;
    ASSERT_EQ(Run(), JobOutcome::Document);
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.saved[0].extensions, String(u"htm"));
    EXPECT_EQ(host.saved[0].folder, tree.Root());
    EXPECT_EQ(host.saved[0].rootUrl, String(u"https://example.com/"));
    EXPECT_EQ(host.saved[0].flags, 18u);
    EXPECT_EQ(host.flags, 18u);
    EXPECT_EQ(host.calls.at(0), "save");
    EXPECT_EQ(host.calls.at(1), "progress working...");
}

TEST_F(SitemapJobTest, AnEmptyListFindsNothingButIsSaved) {
    tree.File("a.htm");
    host.inputs.extensions = u" , ";
    EXPECT_EQ(Run(), JobOutcome::NoFiles);
    EXPECT_EQ(host.saved.at(0).extensions, String(u","));
    EXPECT_EQ(host.calls.back(), kNoFiles);
    EXPECT_TRUE(host.document.empty());
}

TEST_F(SitemapJobTest, WritesTheExactDocument) {
    tree.File("a b&c.htm", "page", test::kNoonMarch3);
    tree.File("index.htm", "page", test::kNoonMarch3);
    ASSERT_EQ(Run(), JobOutcome::Document);
    EXPECT_EQ(host.document,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \r\n"
              "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"> \r\n"
              "<url>\r\n <loc>https://example.com/a%20b&amp;c.htm</loc>\r\n <lastmod>2024-03-03</lastmod>\r\n</url>\r\n"
              "<url>\r\n <loc>https://example.com/index.htm</loc>\r\n <lastmod>2024-03-03</lastmod>\r\n</url>\r\n"
              "<!-- 2 files added -->\r\n</urlset>\r\n");
    EXPECT_EQ(host.calls.back(), "document");

    const std::string first = host.document;
    host.document.clear();
    ASSERT_EQ(Run(), JobOutcome::Document);
    EXPECT_EQ(host.document, first);
}

TEST_F(SitemapJobTest, LastmodWithTimeCarriesTheOffset) {
    tree.File("a.htm", "page", test::kNoonMarch3);
    host.flags |= JobFlag::LastmodWithTime;
    ASSERT_EQ(Run(), JobOutcome::Document);
    const auto at = host.document.find("<lastmod>");
    const std::string lastmod = host.document.substr(at + 9, 25);
    EXPECT_EQ(lastmod.substr(0, 11), "2024-03-03T");
    EXPECT_TRUE(lastmod[19] == '+' || lastmod[19] == '-') << lastmod;
    EXPECT_EQ(lastmod[22], ':');
}

}  // namespace
}  // namespace linkloom
