/*
 * Answers GET requests for the join page and its two assets from compiled-in resources, and gives
 * everything else the refusal page with status 403. A request goes to handleRequest first; when
 * that returns false, the base class calls missingHandler. Both end in Answer, which writes one
 * whole response and closes the connection.
 */
#include "phones/PageServer.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

// The page's files are compiled into this static library; their resource is set up before the
// first server serves them.
static void InitPageResource() {
    // Q_INIT_RESOURCE has to be used outside any namespace, hence a global function; without it
    // the linker may drop the resource from a static library.
    Q_INIT_RESOURCE(page);
}

namespace zentorra::phones {

namespace {

struct PageFile {
    const char* name;  // under /<join code>/, and in the resources under :/phones/page/
    const char* type;
};
// Only names listed here are served, so a request's path is compared but never used to open a
// resource. A new asset needs an entry.
constexpr PageFile PageFiles[] = {
    {"page.css", "text/css; charset=utf-8"},
    {"page.js", "text/javascript; charset=utf-8"},
};

QByteArray Resource(const QString& name) {
    QFile file(u":/phones/page/"_qs + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

PageServer::PageServer(QString joinCode, QObject* parent)
    : QAbstractHttpServer(parent), joinCode_(std::move(joinCode)) {
    InitPageResource();
}

// The policy lets scripts and styles load only from this server's own files: inline ones in the
// HTML would not run, which is why page.js and page.css are separate.
QList<std::pair<QByteArray, QByteArray>> PageServer::SecurityHeaders() {
    return {
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
         "img-src 'self' data:; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
        {"Connection", "close"},
    };
}

QByteArray PageServer::RefusalPage() {
    return Resource(u"refused.html"_qs);
}

bool PageServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    if (request.method() != QHttpServerRequest::Method::Get) {
        return false;
    }
    const QString path = request.url().path();
    const QString root = u"/"_qs + joinCode_;
    // The path excludes any query string, and must match exactly: a trailing slash after the code
    // is refused.
    if (path == root) {
        QByteArray page = Resource(u"index.html"_qs);
        // Filled in before Answer, which takes Content-Length from the final body.
        page.replace("{{code}}", joinCode_.toUtf8());
        Answer(request, socket, "text/html; charset=utf-8", page, 200);
        return true;
    }
    for (const PageFile& file : PageFiles) {
        if (path == root + u"/"_qs + QString::fromLatin1(file.name)) {
            Answer(request, socket, file.type, Resource(QString::fromLatin1(file.name)), 200);
            return true;
        }
    }
    return false;
}

void PageServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // A wrong code, an unknown file and a method other than GET all get this same answer.
    Answer(request, socket, "text/html; charset=utf-8", RefusalPage(), 403);
}

void PageServer::Answer(const QHttpServerRequest& request, QTcpSocket* socket,
                        const QByteArray& type, const QByteArray& body, int status) {
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(status));
    responder.writeHeader("Content-Type", type);
    // The size is in bytes of the encoded body, not characters.
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    for (const auto& [name, value] : SecurityHeaders()) {
        responder.writeHeader(name, value);
    }
    responder.writeBody(body);
    // One request per connection: the front door checks each head, so none may follow unseen.
    socket->disconnectFromHost();
}

}  // namespace zentorra::phones
