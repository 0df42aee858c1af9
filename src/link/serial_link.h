#pragma once
#include <QSerialPort>
#include <QStringList>

#include "link/link.h"

// The device a port text names: an absolute path as it is, "COMn" the n-th
// serial port /dev/ttyS(n-1), any other text /dev/<text>.
QString serialDevicePath(const QString& portText);

// The serial ports the system reports that can actually be opened now.
QStringList scanSerialPorts();

// 19200 baud, 8 data bits, no parity, 1 stop bit; reads return at once.
class SerialLink : public Link {
 public:
  explicit SerialLink(QString portText);
  QString open() override;
  void close() override;
  bool write(const quint8* data, int n) override;
  int read(quint8* into, int capacity) override;
  bool waitForBytes(int ms) override;
  bool serial() const override { return true; }
  bool datagrams() const override { return false; }

 private:
  QSerialPort port_;
  QString portText_;
};
