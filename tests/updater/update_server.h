/*
 * Construction puts a test in its starting state: the routes are registered, the server runs, the
 * old program is on disk and the new one is signed with the kit's key. The handlers read the
 * public fields when a request comes in, so a test may change version, served, signature or
 * chunked afterwards, as long as it does so before the updater asks. They hold a pointer to this
 * object, which must therefore stay where it was built. config() ties an updater to the same
 * server, key and program file.
 */
#pragma once
// The update service of a test: a real HTTP server on 127.0.0.1 that serves a release
// manifest and a package, and an installed program in a folder of its own.
#include "signing_kit.h"
#include "support/fake_http_server.h"
#include "suite/frame/model/network/network_policy.h"
#include "suite/updater/updater.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

class UpdateServer
{
public:
    static QByteArray installedProgram() { return QByteArray("#!/bin/sh\necho nimbeo 1.0.0\n"); }
    static QByteArray newProgram() { return QByteArray("#!/bin/sh\necho nimbeo 1.1.0\n").repeated(400); }

    UpdateServer()
    {
        server.on("GET", "/desktop/update", [this](const FakeRequest &) { return FakeResponse::json(200, manifest()); });
        server.on("GET", "/pkg/nimbeo", [this](const FakeRequest &) {
            FakeResponse response{200, "application/octet-stream", {}, {}, 0};
            if (chunked) {
                // The package is 28 bytes repeated 400 times, 11200 in all, so it goes out as five
                // pieces of 2000 bytes and a last one of 1200.
                for (qsizetype at = 0; at < served.size(); at += 2000)
                    response.chunks << served.mid(at, 2000);
                response.chunkDelayMs = 20;
            } else {
                response.chunks << served;
            }
            return response;
        });
        server.start();
        QFile program(programPath());
        program.open(QIODevice::WriteOnly);
        program.write(installedProgram());
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        served = newProgram();
        // Must come after served is set, since it signs those bytes. The trusted comment names the
        // version that the manifest announces; a package signed for a different version is
        // refused.
        signature = kit.sign(served, QStringLiteral("timestamp:1780000000\tversion:1.1.0"));
    }

    QByteArray manifest() const
    {
        QJsonObject platform{{QStringLiteral("url"), server.baseUrl() + QStringLiteral("/pkg/nimbeo")},
                             {QStringLiteral("signature"), signature}};
        return QJsonDocument(QJsonObject{{QStringLiteral("version"), version},
                                         {QStringLiteral("notes"), QStringLiteral("Nouveautés de la 1.1.0")},
                                         {QStringLiteral("pub_date"), QStringLiteral("2026-06-01T10:00:00Z")},
                                         {QStringLiteral("platforms"), QJsonObject{{QStringLiteral("test-platform"), platform}}}})
            .toJson();
    }

    updater::UpdaterConfig config() const
    {
        updater::UpdaterConfig config;
        config.endpoint = QUrl(server.baseUrl() + QStringLiteral("/desktop/update"));
        config.publicKey = kit.publicKey();
        config.currentVersion = QStringLiteral("1.0.0");
        config.platform = QStringLiteral("test-platform");
        config.programPath = programPath();
        // The test server speaks plain http, which the updater refuses without this flag.
        config.allowLoopbackHttp = true;
        return config;
    }

    QString programPath() const { return dir.filePath(QStringLiteral("nimbeo")); }

    QByteArray program() const
    {
        QFile file(programPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir dir;
    SigningKit kit;
    FakeHttpServer server;
    QString version = QStringLiteral("1.1.0");
    QByteArray served;
    QString signature;
    bool chunked = false;
};
