#pragma once

namespace Bench {

// The bench runs itself again as a child with this first argument for each measured side of the
// hosted document, so each side's memory is a process of its own.
constexpr const char* HostedChildArgument = "--hosted-document-child";

int RunHostedDocumentChild(int argc, char** argv);

}  // namespace Bench
