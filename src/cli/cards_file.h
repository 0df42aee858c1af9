#pragma once
// The cards of a batch download: a text file with one card per line, link
// type, address or device, and port: "tcp,127.0.0.1,8012". The port may be
// left out (8012 for TCP, 8000 for UDP, none for a serial device). Blank lines
// and lines starting with '#' are skipped.
#include <QString>

#include <vector>

#include "link/parallel_download.h"

// False with an error naming the line when a line is not a card.
bool readCardsFile(const QString& path, std::vector<CardAddress>* cards, QString* error);
