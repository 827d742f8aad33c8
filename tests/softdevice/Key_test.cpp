// Which keys are taken, and which signatures are made.

#include "softdevice/Key.h"

#include <algorithm>

#include "Support.h"
#include "softdevice/Verify.h"

namespace softdevice::test {
namespace {

// One point of the curve P-256 in all forms, and other keys.

constexpr const char* kUncompressed =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEZ8iMDzaACdeILXzNBHp6kYzAibSs\n"
    "/jIo/+RDfSDAlN7ylNyDQGWpt/+v151WCyONhfs/aJADaGfRgn2Bq3XWow==\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kCompressed =
    "-----BEGIN PUBLIC KEY-----\n"
    "MDkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDIgADZ8iMDzaACdeILXzNBHp6kYzAibSs\n"
    "/jIo/+RDfSDAlN4=\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kHybrid =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAHZ8iMDzaACdeILXzNBHp6kYzAibSs\n"
    "/jIo/+RDfSDAlN7ylNyDQGWpt/+v151WCyONhfs/aJADaGfRgn2Bq3XWow==\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kInfinity =
    "-----BEGIN PUBLIC KEY-----\n"
    "MBkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDAgAA\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kBesideTheCurve =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEZ8iMDzaACdeILXzNBHp6kYzAibSs\n"
    "/jIo/+RDfSDAlN7ylNyDQGWpt/+v151WCyONhfs/aJADaGfRgn2Bq3XWog==\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kOneByteMore =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEZ8iMDzaACdeILXzNBHp6kYzAibSs\n"
    "/jIo/+RDfSDAlN7ylNyDQGWpt/+v151WCyONhfs/aJADaGfRgn2Bq3XWowA=\n"
    "-----END PUBLIC KEY-----\n";
/// On P-256, whose parameters are spelled out.
constexpr const char* kExplicit =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIIBSzCCAQMGByqGSM49AgEwgfcCAQEwLAYHKoZIzj0BAQIhAP////8AAAABAAAA\n"
    "AAAAAAAAAAAA////////////////MFsEIP////8AAAABAAAAAAAAAAAAAAAA////\n"
    "///////////8BCBaxjXYqjqT57PrvVV2mIa8ZR0GsMxTsPY7zjw+J9JgSwMVAMSd\n"
    "NgiG5wSTamZ44ROdJreBn36QBEEEaxfR8uEsQkf4vOblY6RA8ncDfYEt6zOg9KE5\n"
    "RdiYwpZP40Li/hp/m47n60p8D54WK84zV2sxXs7LtkBoN79R9QIhAP////8AAAAA\n"
    "//////////+85vqtpxeehPO5ysL8YyVRAgEBA0IABLUwNBkQwiHST+AnHvPefvwg\n"
    "uUvfe+wbobC9M6DCcxcCGxhux6cxDQb94YHex/PFBe9sjjF9lD7L5LV8XWotia4=\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kP384 =
    "-----BEGIN PUBLIC KEY-----\n"
    "MHYwEAYHKoZIzj0CAQYFK4EEACIDYgAEqofKIr6LBTeOscce8yCtdG4dO2KLp5uY\n"
    "WfdB4IJUKjhVAvJdv1UpbDpUXjhydgq3NhfeSpYmLG9dnpi/kpLcKfj0Hb0omhR8\n"
    "6doxE7XwuMAKYLHOHX6BnXpDHXyQ6g5f\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kKoblitz =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFYwEAYHKoZIzj0CAQYFK4EEAAoDQgAEWtXJk2pjtxq+h8tjxapM2w2zFXvP6kZw\n"
    "wsmKELckELYn5cow3ves9AKhm35bZT0TvHThLU50+Lt9X3hxiV0lRQ==\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kBrainpool =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFowFAYHKoZIzj0CAQYJKyQDAwIIAQEHA0IABKZw1HWxvu9Z9E3WD/lfqqZTMjqT\n"
    "KeHPjzrvdgdfu3iaQWXxra8laZH4YReodTXY+jU1d//pMwei9W/BW/fzFGE=\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kEdwards =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAEtiWy+pgt7HtmQQkEXBRJegs70Z14gm0J2pB6CKS0TQ=\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kRsa =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDRJrnAr/DyWctAmJww+D6XVWB1\n"
    "+UtQh1hNrJ4hp7ZSmN7QuA36R7zyt8K9wVEMa+KjpMsFoqrDV5zWie/9jV2Mbyqw\n"
    "BaP4Zswd3p0eWYz9SW1Sxs+9c4BoK1KuZRl5BzrsUuqXH0XTSczwW9WNbjBGQb18\n"
    "Fm7pNPiP3PBgUIB8LwIDAQAB\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kPrivate =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgn8gOUNw/4MzpDkTq\n"
    "rCSszFwYvMWrpf3Nv1UHvLLiUj+hRANCAARpN53kpSOzd7q/Zwz43NllRq7SZSYy\n"
    "wf7d9jqfO+/wT50/GT41AYxAomVObtMwcTH6Ca5Kizws+Iev9TJQn8vV\n"
    "-----END PRIVATE KEY-----\n";
constexpr const char* kPrivateOfTheCurve =
    "-----BEGIN EC PRIVATE KEY-----\n"
    "MHcCAQEEIJ/IDlDcP+DM6Q5E6qwkrMxcGLzFq6X9zb9VB7yy4lI/oAoGCCqGSM49\n"
    "AwEHoUQDQgAEaTed5KUjs3e6v2cM+NzZZUau0mUmMsH+3fY6nzvv8E+dPxk+NQGM\n"
    "QKJlTm7TMHEx+gmuSos8LPiHr/UyUJ/L1Q==\n"
    "-----END EC PRIVATE KEY-----\n";
constexpr const char* kCertificate =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBbjCCAROgAwIBAgIUVgvxNtqnyxpQpaXSOt21WDpCqOcwCgYIKoZIzj0EAwIw\n"
    "DDEKMAgGA1UEAwwBeDAeFw0yNjExMjIwNjI3MDFaFw0yNjExMjMwNjI3MDFaMAwx\n"
    "CjAIBgNVBAMMAXgwWTATBgcqhkjOPQIBBggqhkjOPQMBBwNCAARpN53kpSOzd7q/\n"
    "Zwz43NllRq7SZSYywf7d9jqfO+/wT50/GT41AYxAomVObtMwcTH6Ca5Kizws+Iev\n"
    "9TJQn8vVo1MwUTAdBgNVHQ4EFgQUryHGfIUTqJfN8h+OC8NYa6BTwlowHwYDVR0j\n"
    "BBgwFoAUryHGfIUTqJfN8h+OC8NYa6BTwlowDwYDVR0TAQH/BAUwAwEB/zAKBggq\n"
    "hkjOPQQDAgNJADBGAiEA/aOTca9qcuJ9JKnSs3QNQyy7ErY1ZKY+QhwwjEGuQlwC\n"
    "IQD/TGKw+aV4Avp0V91a0FXI8plIIWg8HIzkRVYa+8y0BQ==\n"
    "-----END CERTIFICATE-----\n";
constexpr const char* kEncrypted =
    "-----BEGIN PUBLIC KEY-----\n"
    "Proc-Type: 4,ENCRYPTED\n"
    "DEK-Info: AES-128-CBC,00112233445566778899AABBCCDDEEFF\n"
    "\n"
    "AAAAAAAAAAAAAAAAAAAAAA==\n"
    "-----END PUBLIC KEY-----\n";

/// Half of the order of the curve's group, rounded down.
const Bytes kHalfOrder = Hex("7FFFFFFF800000007FFFFFFFFFFFFFFFDE737D56D38BCF4279DCE5617E3192A8");

// A signature by `kUncompressed` over the message of the two records, with its low s and with the other one.
const Bytes kR = Hex("26DC726F01133C9FCCFCEF2039C35846EFABD5516DC9F7A782ECA7D479955BEA");
const Bytes kLowS = Hex("6EF2E1ADAE2305C4509365BE4153E80ECE8A8FA166F8D4EFF64D06E0A8E46B83");
const Bytes kHighS = Hex("910D1E5151DCFA3CAF6C9A41BEAC17F0EE5C6B0C401EC994FD6CC3E2537EB9CE");

Verdict VerifyWith(const std::string& pem, const Bytes& s = kLowS) {
  const Bytes response = Joined(Joined(Hex(kResponseHead + "9E 40"), kR), s);
  return VerifyBooking(Hex(kBooking), response, pem);
}

TEST(Key, VerifiesWithAnUncompressedAndACompressedPoint) {
  for (const std::string& pem : {std::string(kUncompressed), std::string(kCompressed),
                                 "a remark\n" + std::string(kUncompressed) + "\n"}) {
    EXPECT_EQ(PublicKey(pem).Error(), "");
    const Verdict verdict = VerifyWith(pem);
    EXPECT_TRUE(verdict.ok) << verdict.reason;
    EXPECT_FALSE(verdict.badKey);
  }
}

TEST(Key, ThatIsNoPublicKeyOnTheCurveIsABadKeyAndNoBadSignature) {
  const std::string bothKeys = std::string(kUncompressed) + kCompressed;
  const struct {
    std::string pem;
    const char* error;
  } cases[] = {
      {"", "it is no key in PEM form"},
      {"a shopping list", "it is no key in PEM form"},
      {std::string(kUncompressed).substr(0, 100), "it is no key in PEM form"},
      {kEncrypted, "it is no key in PEM form"},
      {"-----BEGIN PUBLIC KEY-----\n-----END PUBLIC KEY-----\n", "it is no key in PEM form"},
      {"-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", "it is no key that can be read"},
      {kPrivate, "it is a private key, a public one is wanted"},
      {kPrivateOfTheCurve, "it is a private key, a public one is wanted"},
      {kCertificate, "it is no public key, but something else in PEM form"},
      {bothKeys, "it is more than one key"},
      {std::string(kUncompressed) + kPrivate, "it is more than one key"},
      {kRsa, "it is no key on the curve P-256, but one of the kind RSA"},
      {kEdwards, "it is no key on the curve P-256, but one of the kind ED25519"},
      {kP384, "it is no key on the curve P-256, but on the curve secp384r1"},
      {kKoblitz, "it is no key on the curve P-256, but on the curve secp256k1"},
      {kBrainpool, "it is no key on the curve P-256, but on the curve brainpoolP256r1"},
      {kExplicit, "it spells out the curve's parameters instead of naming the curve P-256"},
      {kInfinity, "its point is the point at infinity"},
      {kBesideTheCurve, "its point doesn't lie on the curve P-256"},
      {kHybrid, "its point is neither in the uncompressed nor in the compressed form"},
      {kOneByteMore, "its point is neither in the uncompressed nor in the compressed form"},
  };
  for (const auto& [pem, error] : cases) {
    EXPECT_EQ(PublicKey(pem).Error(), error) << pem;
    const Verdict verdict = VerifyWith(pem);
    EXPECT_FALSE(verdict.ok);
    EXPECT_TRUE(verdict.badKey);
    EXPECT_EQ(verdict.reason, std::string("the public key can't be used: ") + error);
  }
}

TEST(Key, ThatIsBadIsSaidBeforeAnythingElse) {
  for (const Verdict& verdict :
       {VerifyBooking({}, {}, ""), VerifyData({}, {}, ""), VerifyReport({}, {}, "")}) {
    EXPECT_TRUE(verdict.badKey);
    EXPECT_EQ(verdict.reason, "the public key can't be used: it is no key in PEM form");
  }
}

TEST(Key, ThatIsGoodIsNotBlamedForABadSignature) {
  const Verdict verdict = VerifyWith(kUncompressed, kR);
  EXPECT_FALSE(verdict.ok);
  EXPECT_FALSE(verdict.badKey);
  EXPECT_EQ(verdict.reason, "the signature doesn't belong to this request, response and public key");
}

TEST(Key, SignsWithTheLowerOfTheTwoValuesOfS) {
  const Key key = Key::Generate();
  for (std::uint8_t i = 0; i < 64; ++i) {
    const Bytes message = {i};
    const Signature signature = key.Sign(message);
    EXPECT_TRUE(std::lexicographical_compare(signature.begin() + 32, signature.end(), kHalfOrder.begin(),
                                             kHalfOrder.end()) ||
                std::equal(signature.begin() + 32, signature.end(), kHalfOrder.begin()));
    EXPECT_TRUE(key.Verify(message, signature));
  }
}

TEST(Key, VerifiesBothValuesOfS) {
  EXPECT_TRUE(VerifyWith(kUncompressed, kLowS).ok);
  EXPECT_TRUE(VerifyWith(kUncompressed, kHighS).ok);
}

/// What the key in a private key's text verifies with; the reason when it is none.
std::string PublicOf(const std::string& pem) {
  try {
    return Key::FromPrivatePem(pem).PublicPem();
  } catch (const KeyError& error) {
    return error.what();
  }
}

TEST(Key, WithADigitChangedIsNotReadAsAnother) {
  const std::string pem = kPrivate;
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::string good = PublicOf(pem);
  ASSERT_EQ(good.rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0U) << good;
  int notFitting = 0;
  for (std::size_t i = pem.find('\n') + 1; i < pem.find("\n-----END"); ++i) {
    const std::size_t digit = digits.find(pem[i]);
    if (digit == std::string::npos) {
      continue;
    }
    for (const std::size_t step : {1U, 17U, 40U}) {
      std::string changed = pem;
      changed[i] = digits[(digit + step) % digits.size()];
      const std::string found = PublicOf(changed);
      // A digit of the version, which says nothing, or of the key itself.
      EXPECT_TRUE(found == good || found.rfind("-----BEGIN", 0) != 0) << changed;
      notFitting += found == "its private and its public part don't fit" ? 1 : 0;
    }
  }
  EXPECT_GT(notFitting, 100);
}

TEST(Key, ThatIsPrivateIsOnTheNamedCurve) {
  EXPECT_EQ(PublicOf(kUncompressed), "it is no private key in PEM form");
  EXPECT_EQ(PublicOf(""), "it is no private key in PEM form");
  EXPECT_EQ(PublicOf("-----BEGIN PRIVATE KEY-----\n"
                     "MC4CAQAwBQYDK2VwBCIEIFfmyWNTPbbqsJt/7Ac3FZDkvpcFxXAIg7EOJYvX1lWR\n"
                     "-----END PRIVATE KEY-----\n"),
            "it is no key on the curve P-256, but one of the kind ED25519");
}

}  // namespace
}  // namespace softdevice::test
