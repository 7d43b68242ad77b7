/*
 * Tests the pieces of the file signature check: MD5 against known digests, the BigInt behaviours
 * the check depends on, the cut or lengthened hash, and whole checks of XML files with and without
 * a .sig file beside them. The last test writes each case into the test environment's data folder
 * and calls the app's CheckSignature on a buffer holding the same text. It also checks that the
 * QuibAppBase version rejects every case, and that mSkipSignatureChecks lets an empty buffer pass.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/Buffer.h"
#include "core/Common.h"
#include "framework/app/BigInt.h"
#include "framework/app/MD5.h"
#include "framework/app/SignatureCheck.h"

using AppTest::AppEnvironment;
using AppTest::TestApp;
using Quib::BigInt;

namespace {

// Two lower-case hex digits per byte, in order; a count of zero gives an empty string.
std::string Hex(const uint8_t* bytes, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += Quib::StrFormat("%02x", bytes[i]);
    return text;
}

std::string Md5Hex(const std::string& text)
{
    Quib::MD5Context context;
    Quib::MD5Init(&context);
    // Fed in two pieces, so that the buffering across calls is used.
    size_t half = text.size() / 2;
    // For "abc" half is 1, so one byte goes in and then two; for the empty string both calls pass
    // zero bytes.
    Quib::MD5Update(&context, reinterpret_cast<const uint8_t*>(text.data()), half);
    Quib::MD5Update(&context, reinterpret_cast<const uint8_t*>(text.data()) + half, text.size() - half);
    uint8_t digest[16];
    Quib::MD5Final(digest, &context);
    return Hex(digest, 16);
}

const char kSignedText[] = "<Properties>\n  <String id=\"Title\">Signed</String>\n</Properties>\n";
// Made by the signing key's private half for kSignedText.
const char kSignature[] = "90cb800b8f1212fcd2f58fe7";

} // namespace

TEST(Signature, MD5MatchesTheReferenceSuite)
{
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Md5Hex(text), digest) << text;
}

TEST(Signature, BigIntQuirksTheCheckReliesOn)
{
    // A character that is not a hex digit still takes a digit's place as zero, so "1G" reads as
    // 0x10; an empty string reads as zero.
    EXPECT_TRUE(BigInt(std::string("1F")) == BigInt(31));
    EXPECT_TRUE(BigInt(std::string("1G")) == BigInt(16));
    EXPECT_TRUE(BigInt(std::string("")) == BigInt(0));
    // Equality ignores the sign, while ordering keeps it.
    EXPECT_TRUE(BigInt(-5) == BigInt(5));
    EXPECT_TRUE(BigInt(-5) < BigInt(5));
    EXPECT_FALSE(BigInt(-5) > BigInt(5));
    EXPECT_TRUE(BigInt(-7) < BigInt(-3));
    // A modulus of 1 still yields 1 here, not 0.
    EXPECT_TRUE(BigInt(7).ModPow(BigInt(0), BigInt(1)) == BigInt(1));
    EXPECT_TRUE(BigInt(4).ModPow(BigInt(13), BigInt(497)) == BigInt(445));
    // Subtracting past zero gives the magnitude with mNegative set; adding back past zero clears
    // it.
    EXPECT_TRUE(BigInt(3) - BigInt(10) == BigInt(7));
    EXPECT_TRUE((BigInt(3) - BigInt(10)).mNegative);
    EXPECT_TRUE((BigInt(-3) + BigInt(10)) == BigInt(7));
    EXPECT_FALSE((BigInt(-3) + BigInt(10)).mNegative);

    BigInt big(std::string("123456789abcdef0123456789"));
    BigInt divisor(std::string("fedcba987"));
    BigInt quotient, remainder;
    // Checked by the division identity rather than by fixed values, with the remainder kept below
    // the divisor.
    big.Divide(divisor, &quotient, &remainder);
    EXPECT_TRUE(quotient * divisor + remainder == big);
    EXPECT_TRUE(remainder < divisor);
    EXPECT_EQ((big << 37 >> 37).NumBits(), big.NumBits());
    // A negative shift count leaves no bits; zero has no bits, and 0x10000 has 17.
    EXPECT_EQ((big >> -1).NumBits(), 0);
    EXPECT_EQ(BigInt(0).NumBits(), 0);
    EXPECT_EQ(BigInt(0x10000).NumBits(), 17);
}

// At 140 bits, 12 bits past the digest's 128, the three hex digits 0, 1 and 2 follow the whole
// digest.
TEST(Signature, HashKeepsTheTopBitsOfTheDigest)
{
    const uint8_t abc[] = {'a', 'b', 'c'};
    // 94 bits keep the digest shifted right by 34: the MD5 of "abc" begins 900150983, and
    // 0x900150983 >> 2 is 0x240054260.
    EXPECT_TRUE(Quib::HashData(abc, 3, 94) == BigInt(std::string("240054260f3493ec35a58fdf")));
    // Past 128 bits the digits 0, 1, 2, ... are appended.
    EXPECT_TRUE(Quib::HashData(abc, 3, 140) == BigInt(std::string("900150983cd24fb0d6963f7d28e17f72012")));
}

TEST(Signature, ASignedFileVerifiesWhateverItsWhiteSpace)
{
    struct Case {
        const char* name;
        std::string data;
        const char* signature; // null: no signature file
        bool verifies;
    };
    // Only white space differs in "respaced" (a tab, a CRLF, no newlines), "altered" changes one
    // letter, "trailing" puts extra text on a line after the whole signature, "broken" splits the
    // signature with a newline, and "unsigned" writes no .sig file.
    const Case cases[] = {
        {"signed", kSignedText, kSignature, true},
        {"respaced", "<Properties><String\tid=\"Title\">\r\nSigned</String></Properties>", kSignature, true},
        {"altered", "<Properties><String id=\"Title\">Signet</String></Properties>", kSignature, false},
        {"trailing", kSignedText, "90cb800b8f1212fcd2f58fe7\nanything after 24", true},
        {"broken", kSignedText, "90cb800b8f1212fc\nd2f58fe7", false},
        {"unsigned", kSignedText, nullptr, false},
    };
    AppEnvironment env;
    TestApp app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = env.DataFolder() + "/" + c.name + ".xml";
        TestSupport::WriteFile(path, c.data);
        if (c.signature)
            TestSupport::WriteFile(path + ".sig", c.signature);
        Quib::Buffer buffer;
        buffer.SetData(c.data.data(), c.data.size());
        EXPECT_EQ(app.CheckSignature(buffer, path), c.verifies);
        // The buffer is read to its end exactly when a .sig file exists, whether or not the check
        // passes.
        EXPECT_EQ(buffer.AtEnd(), c.signature != nullptr);
        EXPECT_FALSE(app.QuibAppBase::CheckSignature(buffer, path));
    }
    // With the skip flag set, even an empty buffer and a path with no file behind it verify.
    app.mSkipSignatureChecks = true;
    EXPECT_TRUE(app.CheckSignature(Quib::Buffer(), env.DataFolder() + "/nothing"));
}
