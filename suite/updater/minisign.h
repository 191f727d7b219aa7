#pragma once
// Verification of minisign signatures (Ed25519): the legacy form signs the file itself,
// the prehashed form its BLAKE2b-512 digest. The trusted comment is covered by a second
// signature, so a caller may rely on what it says.
#include <QByteArray>
#include <QString>
#include <optional>

namespace minisign {

struct PublicKey
{
    QByteArray keyId; // 8 bytes
    QByteArray key;   // 32 bytes
};

struct Verified
{
    bool ok = false;
    QString error;          // when !ok
    QString trustedComment; // when ok
};

// Accepts the key file's text, its Base64 (as configured), or the bare key line.
std::optional<PublicKey> parsePublicKey(const QByteArray &text, QString *error = nullptr);

// signature: the .minisig file's text or its Base64.
Verified verify(const PublicKey &key, const QByteArray &signature, const QByteArray &data);

} // namespace minisign
