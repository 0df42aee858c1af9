#pragma once
// Link options shared by the subcommands that talk to the controller card:
// --link tcp|udp|com, --address A, --device D, --port N, --fast. What is not
// given comes from sys.ini beside the executable; --fast (fast replies) is
// off unless given.
#include <QString>
#include <QStringList>

#include "cli/cli_operator.h"
#include "app/settings.h"
#include "link/link.h"

struct CliLink {
  LinkSettings settings;
  LinkPorts ports;
};

// Takes the link options out of args (the rest stay in args). False with an
// error text for an unknown link type, a bad port or a missing value.
bool takeLinkOptions(QStringList& args, CliLink& link, QString* error);

// Takes "--name value" out of args; false when the option is there without a value.
bool takeOption(QStringList& args, const QString& name, QString* value, bool* present);
