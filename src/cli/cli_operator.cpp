/*
 * Each message is kept in messages and written to stderr. Each question is printed and answered
 * Cancel.
 */
#include "cli/cli_operator.h"

#include "cli/command.h"

void CliOperator::message(const QString& text, const QString&) {
  messages.append(text);
  cliError(text);
}

Answer CliOperator::question(const QString& text, const QString&, Buttons) {
  cliError(text);
  return Answer::Cancel;
}
