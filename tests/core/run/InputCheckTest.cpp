#include <gtest/gtest.h>

#include <utility>

#include "core/model/RunMessages.h"
#include "core/run/InputCheck.h"
#include "support/StringPrinter.h"
#include "support/TempTree.h"

namespace linkloom {
namespace {

using test::TempTree;

class InputCheckTest : public ::testing::Test {
protected:
    TempTree tree;
    RunInputs inputs{tree.Root(), u"htm", u"https://example.com/", SelectionOptions()};

    // "input: message" of the refusal, or the accepted settings' folder, extensions and URL.
    std::string Check() const {
        const auto checked = AcceptInputs(inputs);
        if (const auto* rejection = std::get_if<Rejection>(&checked)) {
            static const char* const names[] = {"extensions", "folder", "url"};
            return names[static_cast<int>(rejection->input)] + (": " + String(rejection->message).ToUtf8());
        }
        const RunSettings& settings = std::get<RunSettings>(checked);
        return settings.folder.ToUtf8() + " " + settings.extensions.ToUtf8() + " " + settings.rootUrl.ToUtf8();
    }
    std::string Accepted(const std::string& extensions, const std::string& url) const {
        return tree.Root().ToUtf8() + " " + extensions + " " + url;
    }
};

const std::string kWildcards = "extensions: " + String(RunMessage::kWildcards).ToUtf8();
const std::string kNoFolder = "folder: " + String(RunMessage::kNoFolder).ToUtf8();
const std::string kNoUrl = "url: " + String(RunMessage::kNoUrl).ToUtf8();

TEST_F(InputCheckTest, ChecksExtensionsThenFolderThenUrlAndStopsAtTheFirst) {
    inputs = {u"", u"*.htm", u"", SelectionOptions()};
    EXPECT_EQ(Check(), kWildcards);
    inputs.extensions = u"htm";
    EXPECT_EQ(Check(), kNoFolder);
    inputs.folder = tree.Root();
    EXPECT_EQ(Check(), kNoUrl);
}

TEST_F(InputCheckTest, RefusesFoldersThatAreFilesOrMissingAndTakesTheFirstOfFoldersJoinedByBars) {
    const auto file = tree.File("a.htm");
    for (const String& folder : {test::ToEnginePath(file), test::ToEnginePath(tree.Path() / "missing"),
                                 String(u"|") + tree.Root(), String(u"   ")}) {
        inputs.folder = folder;
        EXPECT_EQ(Check(), kNoFolder) << folder.ToUtf8();
    }
    inputs.folder = String(u"  ") + tree.Root() + u"  | /elsewhere";
    EXPECT_EQ(Check(), Accepted("htm", "https://example.com/"));
    // A path copied with its surrounding double quotes.
    inputs.folder = String(u"\"") + tree.Root() + u"\"";
    EXPECT_EQ(Check(), Accepted("htm", "https://example.com/"));
}

TEST_F(InputCheckTest, SaysWhyARootOfTheRightFormIsRefused) {
    for (const auto& [url, message] : {std::pair{u"httpx://example.com/", RunMessage::kUrlScheme},
                                       std::pair{u"http://example.com:65536/", RunMessage::kUrlPort},
                                       std::pair{u"https://user:password@example.com/", RunMessage::kUrlUser}}) {
        inputs.rootUrl = url;
        EXPECT_EQ(Check(), "url: " + String(message).ToUtf8()) << String(url).ToUtf8();
    }
}

TEST(ExtensionList, NormalisesAsTheRunSavesIt) {
    EXPECT_EQ(AcceptExtensions(u".htm, .PHP"), String(u"htm,PHP"));
    EXPECT_EQ(AcceptExtensions(u"..."), String(u"htm"));
    EXPECT_EQ(AcceptExtensions(u" , "), String(u","));
    EXPECT_EQ(AcceptExtensions(u"  htm   php,,,,asp "), String(u"htm,php,asp,"));
    EXPECT_EQ(NormaliseExtensionList(u"..."), String());
    for (const char16_t* text : {u"*.htm", u"ht?", u"htm,php *"}) EXPECT_FALSE(AcceptExtensions(text)) << text;
}

TEST(FlagsWord, NamesItsFiveBitsAndKeepsTheOthers) {
    const SelectionOptions options = SelectionOptions::FromFlagsWord(0x80000013u);
    EXPECT_TRUE(options.subfolders && options.excludeNoindex && options.lastmodWithTime);
    EXPECT_FALSE(options.skipTemplateNames || options.requireDoctype);
    SelectionOptions changed = options;
    changed.subfolders = false;
    changed.requireDoctype = true;
    EXPECT_EQ(changed.FlagsWord(), 0x8000001Au);
    EXPECT_EQ(SelectionOptions().FlagsWord(), 3u);
}

}  // namespace
}  // namespace linkloom
