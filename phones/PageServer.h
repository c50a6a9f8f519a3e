#pragma once

// Serves the buzzer page to the phones: the page at /<join code>, its files under
// /<join code>/, and a plain refusal page for everything else. Every answer carries the same
// strict security headers and closes its connection.

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QString>

namespace zentorra::phones {

class PageServer : public QAbstractHttpServer {
    Q_OBJECT
  public:
    PageServer(QString joinCode, QObject* parent = nullptr);

    // The headers every answer carries, as name and value.
    static QList<std::pair<QByteArray, QByteArray>> SecurityHeaders();
    // The Japanese page a request without the join code gets.
    static QByteArray RefusalPage();

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

  private:
    void Answer(const QHttpServerRequest& request, QTcpSocket* socket, const QByteArray& type,
                const QByteArray& body, int status);

    QString joinCode_;
};

}  // namespace zentorra::phones
