#pragma once
// The commands, each taking the parsed arguments (operands already counted) and the context,
// returning the exit code.
#include <string_view>

#include "cli/cli.h"
#include "cli/cli_arguments.h"

namespace qm {

// Commands that talk to the mouse.
int RunList(const CliArguments& args, CliContext& context);
int RunApply(const CliArguments& args, CliContext& context);
int RunReadConfig(const CliArguments& args, CliContext& context);
int RunEvents(const CliArguments& args, CliContext& context);

// Commands that need no mouse.
int RunImage(const CliArguments& args, CliContext& context);
int RunCompile(const CliArguments& args, CliContext& context);
int RunFrame(const CliArguments& args, CliContext& context);
int RunDescriptor(const CliArguments& args, CliContext& context);

// "quellmark-cli: <message>" on err; returns `code`.
int Fail(CliContext& context, std::string_view message, int code = kCliFailure);
// "quellmark-cli: warning: <message>" on err.
void Warn(CliContext& context, std::string_view message);

}  // namespace qm
