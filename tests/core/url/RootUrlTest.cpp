#include <gtest/gtest.h>

#include "core/url/RootUrl.h"
#include "support/StringPrinter.h"

namespace linkloom {
namespace {

String Canonical(const String& text) {
    const auto url = CanonicalRootUrl(text);
    return url ? *url : String(u"(refused)");
}

TEST(RootUrl, KeepsValidUrlsAndEndsThemInASlash) {
    for (const char16_t* url :
         {u"https://example.com/", u"http://example.com/site/", u"http://example.com:8080/a/",
          u"https://x.example:65535/", u"http://[::1]:8080/", u"http://[v1.fe80::a+b]/",
          u"https://x.example/a%20b%C3%A9/", u"https://x.example/~x/!$&'()*+,;=:@-_./", u"http://x.example:/"}) {
        EXPECT_EQ(Canonical(url), String(url));
    }
    EXPECT_EQ(Canonical(u"https://example.com"), String(u"https://example.com/"));
    EXPECT_EQ(Canonical(u" \t https://example.com/site"), String(u"https://example.com/site/"));
}

TEST(RootUrl, PercentEncodesWhatAUriCannotHoldAsUtf8) {
    EXPECT_EQ(Canonical(u"https://x.example/caf\u00E9/"), String(u"https://x.example/caf%C3%A9/"));
    EXPECT_EQ(Canonical(u"https://b\u00FCcher.example/"), String(u"https://b%C3%BCcher.example/"));
    EXPECT_EQ(Canonical(u"https://x.example/\U0001F600"), String(u"https://x.example/%F0%9F%98%80/"));
    EXPECT_EQ(Canonical(u"https://x.example/\"<>\\^`{|}[]/"),
              String(u"https://x.example/%22%3C%3E%5C%5E%60%7B%7C%7D%5B%5D/"));
    EXPECT_EQ(Canonical(u"https://a<b.example/"), String(u"https://a%3Cb.example/"));
    // '%' stays only before two hex digits.
    EXPECT_EQ(Canonical(u"https://x.example/%41%zz%4/%"), String(u"https://x.example/%41%25zz%254/%25/"));
    EXPECT_EQ(Canonical(u"https://x%2.example/"), String(u"https://x%252.example/"));
}

TEST(RootUrl, EncodingTwiceChangesNothing) {
    for (const char16_t* text :
         {u"https://x.example/caf\u00E9/%zz\\\u00FF", u"http://c/a@b@\u00FF", u"https://b\u00FCcher.example/x%4"}) {
        const String once = Canonical(text);
        ASSERT_NE(once, String(u"(refused)"));
        EXPECT_EQ(Canonical(once), once);
    }
}

TEST(RootUrl, RefusesWhatNoWebsiteRootCanBe) {
    // The last three hold a lone or reversed surrogate.
    // clang-format off
    const char16_t* const refused[] = {
        u"HTTP://example.com/", u"example.com", u"http:/example.com", u"ftp://x/", u"http:x://y/", u"ht tp://x/",
        u"https://x.example/a\x01/", u"https://x.example/a\nb/", u"https://x.example/\x7F", u"https://x.example/\u0085",
        u"https://x.example/a b/", u"https://x.example/ ", u"https://x.example/\t", u"https://x.example/\u00A0",
        u"https://x.example/\u3000", u"http://", u"http:///a.htm", u"http://:80/", u"http://user@/", u"http://[]/",
        u"http://[::1/", u"http://[::1]x/", u"http://[a b]/", u"http://x:8o/", u"https://x.example/?page=1",
        u"https://x.example/?", u"https://x.example/#top", u"https://x.example/\uFFFE", u"https://x.example/\uFFFF",
        u"https://x.example/a\xD800/", u"https://x.example/\xDC00", u"https://x.example/\xD83D"};
    // clang-format on
    for (const char16_t* text : refused) {
        EXPECT_FALSE(CanonicalRootUrl(text).has_value()) << String(text).ToUtf8();
    }
}

TEST(RootUrl, SaysWhyAWellFormedRootIsRefused) {
    // What was never of the right form is Malformed, as before.
    // clang-format off
    const std::pair<const char16_t*, RootUrlFault> cases[] = {
        {u"httpx://x.example/", RootUrlFault::Scheme}, {u"http-evil://x.example/", RootUrlFault::Scheme},
        {u"http+unix://x.example/", RootUrlFault::Scheme}, {u"http://x.example:0/", RootUrlFault::Port},
        {u"http://x.example:65536/", RootUrlFault::Port}, {u"http://[::1]:99999999999999999999/", RootUrlFault::Port},
        {u"https://user:password@x.example/", RootUrlFault::UserInformation},
        {u"https://@x.example/", RootUrlFault::UserInformation},
        {u"https://a@b:c@x.example:8080/", RootUrlFault::UserInformation}, {u"httpx:///a", RootUrlFault::Malformed},
        {u"http://user@/", RootUrlFault::Malformed}, {u"ftp://x.example/", RootUrlFault::Malformed},
        {u"https://x.example/", RootUrlFault::None}};
    // clang-format on
    for (const auto& [text, expected] : cases) {
        RootUrlFault fault = RootUrlFault::Malformed;
        EXPECT_EQ(CanonicalRootUrl(text, &fault).has_value(), expected == RootUrlFault::None) << String(text).ToUtf8();
        EXPECT_EQ(fault, expected) << String(text).ToUtf8();
    }
}

TEST(RootUrl, HoldsAtMost2000CharactersOnceEncoded) {
    const String prefix = u"https://x.example/";
    const String longest = prefix + std::u16string(kMaxRootUrlLength - prefix.Length() - 1, u'p') + u'/';
    EXPECT_EQ(Canonical(longest), longest);
    EXPECT_FALSE(CanonicalRootUrl(longest + u'p').has_value());
    // The final '/' counts.
    EXPECT_FALSE(CanonicalRootUrl(prefix + std::u16string(kMaxRootUrlLength - prefix.Length(), u'p')).has_value());
    EXPECT_FALSE(
        CanonicalRootUrl(prefix + std::u16string(kMaxRootUrlLength - prefix.Length() - 3, u'p') + u"|/").has_value());
}

}  // namespace
}  // namespace linkloom
