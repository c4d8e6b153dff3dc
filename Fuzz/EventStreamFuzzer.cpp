// A hostile database server's event stream, cut into chunks of any size: every event is parsed
// within bounds and applied to the node as the listener does, and the node stays readable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Engine/Storage/JsonText.h"
#include "FuzzInput.h"
#include "Services/Database/EventStreamParser.h"
#include "Services/Database/NodeValue.h"
#include "Services/Database/StreamEvent.h"

using Services::Database::EventStreamParser;
using Services::Database::NodeValue;
using Services::Database::StreamEvent;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte sets the chunk size, as the network would cut the stream.
    const std::size_t chunkSize = 1 + data[0] % 64;
    const std::string_view stream = Fuzz::AsText(data + 1, size - 1);
    EventStreamParser parser(64 * 1024);
    NodeValue value;
    for (std::size_t at = 0; at < stream.size(); at += chunkSize) {
        for (const StreamEvent& event : parser.Feed(stream.substr(at, chunkSize))) {
            bool applied = true;
            if (event.kind == StreamEvent::Kind::Put) {
                if (event.wholeText) {
                    value.PutText(*event.wholeText);
                } else {
                    applied = value.Put(event.path, event.data);
                }
            }
            if (event.kind == StreamEvent::Kind::Patch) applied = value.Patch(event.path, event.data);
            // The listener starts over with a fresh stream, and so does this.
            if (!applied || event.kind == StreamEvent::Kind::Malformed) {
                parser.Reset();
                value.Clear();
            }
        }
    }
    Fuzz::Require(!Engine::Storage::JsonText::NestsDeeperThan(value.Text(), Engine::Storage::JsonText::MaxDepth),
                  "the node never nests deeper than a reader allows");
    // A node kept as the text it came in reads back as JSON (this throws otherwise).
    (void)value.Value();
    return 0;
}
