/*
 * Serial transport on QSerialPort. Port texts are mapped to device paths, and open sets the line
 * format after opening. Writes block until the bytes have drained, and reads take whatever is
 * buffered without a real wait.
 */
#include "link/serial_link.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

QString serialDevicePath(const QString& portText) {
  if (portText.startsWith('/')) return portText;
  static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"));
  const QRegularExpressionMatch m = com.match(portText);
  // COM3 becomes /dev/ttyS2; COM0 does not match and falls through to /dev/COM0.
  if (m.hasMatch()) return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
  return QStringLiteral("/dev/") + portText;
}

QStringList scanSerialPorts() {
  QStringList names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    // Each reported port is tried by opening it; one that fails to open, for example because it is
    // in use, is left out.
    QSerialPort port(info);
    if (port.open(QIODevice::ReadWrite)) {
      names.append(info.portName());
      port.close();
    }
  }
  return names;
}

SerialLink::SerialLink(QString portText) : portText_(std::move(portText)) {}

QString SerialLink::open() {
  port_.setPortName(serialDevicePath(portText_));
  // The message names the text as typed, not the mapped path.
  if (!port_.open(QIODevice::ReadWrite)) return QStringLiteral("无法打开 ") + portText_;
  port_.setBaudRate(QSerialPort::Baud19200);
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  return {};
}

void SerialLink::close() {
  if (port_.isOpen()) port_.close();
}

bool SerialLink::write(const quint8* data, int n) {
  if (!port_.isOpen()) return false;
  if (port_.write(reinterpret_cast<const char*>(data), n) != n) return false;
  // A line that stops draining for seconds is taken as gone.
  while (port_.bytesToWrite() > 0)
    if (!port_.waitForBytesWritten(5000)) return false;
  return true;
}

int SerialLink::read(quint8* into, int capacity) {
  if (!port_.isOpen()) return 0;
  // waitForReadyRead(0) only takes in input already pending; the read then returns what is there,
  // or 0 when nothing is.
  if (port_.bytesAvailable() < capacity) port_.waitForReadyRead(0);
  qint64 got = port_.read(reinterpret_cast<char*>(into), capacity);
  return got > 0 ? static_cast<int>(got) : 0;
}

bool SerialLink::waitForBytes(int ms) {
  // Bytes already buffered answer at once without waiting.
  return port_.isOpen() && (port_.bytesAvailable() > 0 || port_.waitForReadyRead(ms));
}
