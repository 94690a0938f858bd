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
    for (const String& text : {String(u"HTTP://example.com/"),
                               String(u"example.com"),
                               String(u"http:/example.com"),
                               String(u"ftp://x/"),
                               String(u"http:x://y/"),
                               String(u"ht tp://x/"),
                               String(u"https://x.example/a\x01/"),
                               String(u"https://x.example/a\nb/"),
                               String(u"https://x.example/\x7F"),
                               String(u"https://x.example/\u0085"),
                               String(u"https://x.example/a b/"),
                               String(u"https://x.example/ "),
                               String(u"https://x.example/\t"),
                               String(u"https://x.example/\u00A0"),
                               String(u"https://x.example/\u3000"),
                               String(u"http://"),
                               String(u"http:///a.htm"),
                               String(u"http://:80/"),
                               String(u"http://user@/"),
                               String(u"http://[]/"),
                               String(u"http://[::1/"),
                               String(u"http://[::1]x/"),
                               String(u"http://[a b]/"),
                               String(u"http://x:8o/"),
                               String(u"https://x.example/?page=1"),
                               String(u"https://x.example/?"),
                               String(u"https://x.example/#top"),
                               String(u"https://x.example/\uFFFE"),
                               String(u"https://x.example/\uFFFF"),
                               String(std::u16string(u"https://x.example/a") + char16_t(0xD800) + u"b"),
                               String(std::u16string(u"https://x.example/") + char16_t(0xDC00)),
                               String(std::u16string(u"https://x.example/") + char16_t(0xD83D))}) {
        EXPECT_FALSE(CanonicalRootUrl(text).has_value()) << text.ToUtf8();
    }
}

TEST(RootUrl, SaysWhyAWellFormedRootIsRefused) {
    const std::pair<const char16_t*, RootUrlFault> cases[] = {
        {u"httpx://x.example/", RootUrlFault::Scheme},
        {u"http-evil://x.example/", RootUrlFault::Scheme},
        {u"http+unix://x.example/", RootUrlFault::Scheme},
        {u"http://x.example:0/", RootUrlFault::Port},
        {u"http://x.example:65536/", RootUrlFault::Port},
        {u"http://[::1]:99999999999999999999/", RootUrlFault::Port},
        {u"https://user:password@x.example/", RootUrlFault::UserInformation},
        {u"https://@x.example/", RootUrlFault::UserInformation},
        {u"https://a@b:c@x.example:8080/", RootUrlFault::UserInformation},
        // What was never of the right form is refused as before.
        {u"httpx:///a", RootUrlFault::Malformed},
        {u"http://user@/", RootUrlFault::Malformed},
        {u"ftp://x.example/", RootUrlFault::Malformed},
        {u"https://x.example/", RootUrlFault::None},
    };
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
