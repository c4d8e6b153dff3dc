// A 10 MB level document from a hosted database served on this machine: what the game's database
// client and its level reader cost to take it in, beside a plain nlohmann parse of the same text.
// Each side runs as a child process of its own; memory is the child's peak over what it held just
// before the document came (the idle client), CPU the child's user and system time meanwhile.
#include "HostedDocumentBench.h"

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Session/Configuration.h"
#include "Session/GameSession.h"
#include "ChildProcess.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/LoaderSystem/JsonConfigParser.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Scenes/MenuScene.h"
#include "Services/Database/RestDatabase.h"

namespace Bench {

namespace {

constexpr std::size_t DocumentBytes = 10'000'000;

// Ten thousand full boards from a fixed seed, each with twenty preset numbers and a designer's
// note the game does not read, about 1 kB a level: 10 MB with some 280,000 values, within the
// bounds every reader keeps (at most 500,000 values a text).
std::string LevelDocument() {
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    std::string text = R"({"levels":[)";
    for (int level = 0; text.size() < DocumentBytes; ++level) {
        std::string board;
        for (int row = 0; row < 9; ++row) {
            for (int cell = 0; cell < 9; ++cell) board += "123456789x"[next(10)];
            board += ';';
        }
        std::string preset;
        for (int i = 0; i < 20; ++i) preset += (i ? "," : "") + std::to_string(1 + next(9));
        std::string note;
        for (int i = 0; i < 780; ++i) note += "abcdefghij klmnopqrstuvwxyz"[next(27)];
        if (level > 0) text += ',';
        text += R"({"encodedLevel":")" + board + R"(","boardNumber":)" + std::to_string(level % 5) +
                R"(,"levelNo":)" + std::to_string(level) + R"(,"remainingMoves":)" + std::to_string(5 + next(26)) +
                R"(,"presetNumbers":[)" + preset + R"(],"levelOfHardness":)" + std::to_string(next(11)) +
                R"(,"designNote":")" + note + "\"}";
    }
    return text + "]}";
}

std::string TinyDocument() {
    return R"({"levels":[{"encodedLevel":"12;","boardNumber":0,"levelNo":0,"remainingMoves":5,"presetNumbers":[],"levelOfHardness":0}]})";
}

// One field of /proc/self/status, in bytes.
std::size_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

// From here on the peak counts from what the process holds now.
std::size_t StartPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusBytes("VmRSS");
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void WriteReport(const char* path, std::size_t growth, double cpu, std::size_t levels) {
    std::ofstream(path) << growth << ' ' << cpu << ' ' << levels << '\n';
}

// The game's side: the database client listens to the node and, as the start-up does, reads it when
// it has a value and hands the text to the game's level reader.
int GameChild(const std::string& url, const char* report) {
    Engine::MainThreadQueue tasks;
    Services::Database::RestDatabaseSettings settings;
    settings.baseUrl = url;
    settings.firstRetryDelay = std::chrono::minutes(1);  // no second stream within the run
    std::string problem;
    auto database = Services::Database::RestDatabase::Create(settings, tasks, problem);
    if (!database) return 2;
    const Src::Framework::LoaderSystem::JsonConfigParser parser;
    const std::size_t idle = StartPeak();
    const double cpuBefore = CpuSeconds();
    std::size_t levels = 0;
    bool done = false;
    const Services::Database::DatabaseReference node("all_levels");
    database->Listen(
        node,
        [&](const Services::Database::DataSnapshot&) {
            database->ReadOnce(node, [&](const Services::Database::DataSnapshot& snapshot) {
                if (const auto config = parser.ParseText(snapshot.RawJson())) levels = config->levels.size();
                done = true;
            }, [&](const Services::Database::DatabaseError&) { done = true; });
        },
        [&](const Services::Database::DatabaseError&) { done = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        tasks.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double cpu = CpuSeconds() - cpuBefore;
    WriteReport(report, StatusBytes("VmHWM") - idle, cpu, levels);
    return levels > 0 ? 0 : 3;
}

bool levelsAnnounced = false;
void OnLevelsAnnounced(const Services::Database::DataSnapshot&) { levelsAnnounced = true; }

// The whole game, headless, in the menu with a hosted database: the start-up listens, reads the node
// when it has a value, and stores the levels (at most the 10,000 the game keeps). The run ends a few
// frames after the announcement, once the read it started has been answered and stored.
int WholeGameChild(const std::string& url, const std::string& folder, const char* report) {
    Session::GameSession game(Session::SessionOptions::InScratchFolder(folder));
    Session::Configuration configuration;
    configuration.database = url;
    configuration.loadingSeconds = 0.1f;
    game.Apply(configuration);
    Engine::Platform::Headless::HeadlessPlatform platform(game.World());
    Src::Framework::Main::BusSystem::BackendInitDoneEvent.Add(&OnLevelsAnnounced);
    game.World().LoadScene(Scenes::MenuScene::Name);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!levelsAnnounced && std::chrono::steady_clock::now() < deadline) {
        platform.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int frame = 0; frame < 10; ++frame) {
        platform.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The process's own peak: a child's rusage would also count the bench it was forked from.
    WriteReport(report, StatusBytes("VmHWM"), CpuSeconds(), 0);
    return levelsAnnounced ? 0 : 3;
}

// The floor: the same text read from a file and parsed by nlohmann into one tree.
int FloorChild(const std::string& file, const char* report) {
    const std::size_t idle = StartPeak();
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const double cpuBefore = CpuSeconds();
    const nlohmann::json tree = nlohmann::json::parse(text);
    const double cpu = CpuSeconds() - cpuBefore;
    WriteReport(report, StatusBytes("VmHWM") - idle, cpu, tree["levels"].size());
    return 0;
}

// Serves the document as the hosted database opens a stream: one put of the whole node, then the
// stream ends. Counts requests and body bytes.
class DocumentServer {
public:
    explicit DocumentServer(const std::string& document)
        : body("event: put\ndata: {\"path\":\"/\",\"data\":" + document + "}\n\n"),
          tiny("event: put\ndata: {\"path\":\"/\",\"data\":" + TinyDocument() + "}\n\n") {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 8);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    ~DocumentServer() {
        stopping = true;
        shutdown(listener, SHUT_RDWR);
        close(listener);
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::size_t Requests() const { return requests; }
    std::size_t Bytes() const { return bytes; }
    std::size_t BodyBytes() const { return body.size(); }

private:
    void Serve() {
        while (!stopping) {
            const int client = accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = read(client, buffer, sizeof buffer);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // The levels (or a document of one level, for the idle side); every other node is empty.
            const bool levels = request.rfind("GET /all_levels.json", 0) == 0;
            const bool small = request.rfind("GET /tiny/all_levels.json", 0) == 0;
            const bool stream = request.find("text/event-stream") != std::string::npos;
            const std::string& answer = levels ? body : small ? tiny : stream ? Empty : Null;
            if (levels) {
                ++requests;
                bytes += body.size();
            }
            const std::string head = std::string("HTTP/1.1 200 OK\r\nContent-Type: ") +
                                     (stream ? "text/event-stream" : "application/json") +
                                     "\r\nContent-Length: " + std::to_string(answer.size()) +
                                     "\r\nConnection: close\r\n\r\n";
            WriteAll(client, head);
            WriteAll(client, answer);
            close(client);
        }
    }
    static void WriteAll(int socket, const std::string& text) {
        std::size_t at = 0;
        while (at < text.size()) {
            const ssize_t sent = write(socket, text.data() + at, text.size() - at);
            if (sent <= 0) return;
            at += static_cast<std::size_t>(sent);
        }
    }

    static inline const std::string Empty = "event: put\ndata: {\"path\":\"/\",\"data\":null}\n\n";
    static inline const std::string Null = "null";
    std::string body;
    std::string tiny;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<std::size_t> requests{0};
    std::atomic<std::size_t> bytes{0};
    std::thread thread;
};

struct ChildReport {
    double megabytes = 0.0;
    double cpu = 0.0;
    std::size_t levels = 0;
};

bool ReadReport(const std::string& path, ChildReport& report) {
    std::ifstream in(path);
    std::size_t growth = 0;
    if (!(in >> growth >> report.cpu >> report.levels)) return false;
    report.megabytes = static_cast<double>(growth) / 1e6;
    return true;
}

double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::string SelfPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

void HostedLevelDocument(benchmark::State& state) {
    ScratchFolder folder("hosted-document");
    const std::string document = LevelDocument();
    const std::string file = folder.Path() + "/document.json";
    std::ofstream(file, std::ios::binary) << document;
    DocumentServer server(document);
    const std::string self = SelfPath();
    const std::string report = folder.Path() + "/report";
    std::vector<double> gameMemory, floorMemory, gameCpu, floorCpu, cpuRatios;
    std::size_t connections = 0;
    for (auto _ : state) {
        const ChildRun game = RunChild({self, HostedChildArgument, "game", server.Url(), report});
        ChildReport gameReport;
        if (game.exitCode != 0 || !ReadReport(report, gameReport)) {
            state.SkipWithError("the game's side failed");
            return;
        }
        ++connections;
        const ChildRun floor = RunChild({self, HostedChildArgument, "floor", file, report});
        ChildReport floorReport;
        if (floor.exitCode != 0 || !ReadReport(report, floorReport) || floorReport.levels != gameReport.levels) {
            state.SkipWithError("the floor failed or read other levels");
            return;
        }
        state.SetIterationTime(gameReport.cpu);
        gameMemory.push_back(gameReport.megabytes);
        floorMemory.push_back(floorReport.megabytes);
        gameCpu.push_back(gameReport.cpu);
        floorCpu.push_back(floorReport.cpu);
        // Each run is set beside the floor run next to it: a shared machine's speed drifts over a
        // bench run, and the ratio of neighbours holds steadier than the ratio of two medians.
        cpuRatios.push_back(gameReport.cpu / floorReport.cpu);
    }
    const double documentMegabytes = static_cast<double>(document.size()) / 1e6;
    state.counters["document_MB"] = documentMegabytes;
    state.counters["game_MB_over_idle"] = MedianOf(gameMemory);
    state.counters["floor_MB"] = MedianOf(floorMemory);
    state.counters["game_x_document"] = MedianOf(gameMemory) / documentMegabytes;
    state.counters["floor_x_document"] = MedianOf(floorMemory) / documentMegabytes;
    state.counters["game_cpu_s"] = MedianOf(gameCpu);
    state.counters["floor_cpu_s"] = MedianOf(floorCpu);
    state.counters["cpu_ratio"] = MedianOf(cpuRatios);
    state.counters["requests_per_connection"] =
        static_cast<double>(server.Requests()) / static_cast<double>(std::max<std::size_t>(connections, 1));
    state.counters["downloads_per_connection"] =
        static_cast<double>(server.Bytes()) / static_cast<double>(server.BodyBytes() * std::max<std::size_t>(connections, 1));
    state.SetLabel("stream put, read on announcement, level reader; floor: nlohmann parse of the text");
}
BENCHMARK(HostedLevelDocument)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The same document taken in by the whole game, against the whole game taking in a document of one
// level: what the document itself costs the game, start-up, storing and all.
void HostedLevelDocumentWholeGame(benchmark::State& state) {
    const std::string document = LevelDocument();
    ScratchFolder documentFolder("hosted-game-document");
    const std::string file = documentFolder.Path() + "/document.json";
    std::ofstream(file, std::ios::binary) << document;
    DocumentServer server(document);
    const std::string self = SelfPath();
    std::vector<double> overIdle, cpuOverIdle, floorCpu, cpuRatios;
    std::size_t stored = 0;
    for (auto _ : state) {
        ScratchFolder withDocument("hosted-game");
        ScratchFolder idle("hosted-game-idle");
        const std::string report = idle.Path() + "/report";
        const ChildRun game =
            RunChild({self, HostedChildArgument, "whole-game", server.Url(), withDocument.Path(), report});
        ChildReport gameReport;
        const bool gameRan = game.exitCode == 0 && ReadReport(report, gameReport);
        const ChildRun tiny =
            RunChild({self, HostedChildArgument, "whole-game", server.Url() + "/tiny", idle.Path(), report});
        ChildReport tinyReport;
        if (!gameRan || tiny.exitCode != 0 || !ReadReport(report, tinyReport)) {
            state.SkipWithError("a game run failed");
            return;
        }
        const ChildRun floor = RunChild({self, HostedChildArgument, "floor", file, report});
        ChildReport floorReport;
        if (floor.exitCode != 0 || !ReadReport(report, floorReport)) {
            state.SkipWithError("the floor failed");
            return;
        }
        floorCpu.push_back(floorReport.cpu);
        state.SetIterationTime(gameReport.cpu);
        overIdle.push_back(gameReport.megabytes - tinyReport.megabytes);
        cpuOverIdle.push_back(gameReport.cpu - tinyReport.cpu);
        cpuRatios.push_back(cpuOverIdle.back() / floorCpu.back());
        Src::Framework::Main::BusSystem::ResetForTests();
        std::filesystem::path list = std::filesystem::path(withDocument.Path()) / Src::Framework::LoaderSystem::LevelFiles::LevelListName;
        std::ifstream in(list, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        stored = nlohmann::json::parse(text)["levels"].size();
    }
    const double documentMegabytes = static_cast<double>(document.size()) / 1e6;
    state.counters["document_MB"] = documentMegabytes;
    state.counters["game_MB_over_idle_game"] = MedianOf(overIdle);
    state.counters["game_x_document"] = MedianOf(overIdle) / documentMegabytes;
    state.counters["game_cpu_s_over_idle_game"] = MedianOf(cpuOverIdle);
    state.counters["floor_cpu_s"] = MedianOf(floorCpu);
    state.counters["cpu_ratio"] = MedianOf(cpuRatios);
    state.counters["levels_stored"] = static_cast<double>(stored);
    state.SetLabel("whole game headless, menu start-up with the document vs with one level; floor: nlohmann parse of the text");
}
BENCHMARK(HostedLevelDocumentWholeGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int RunHostedDocumentChild(int argc, char** argv) {
    if (argc < 5) return 2;
    const std::string side = argv[2];
    if (side == "game") return GameChild(argv[3], argv[4]);
    if (side == "floor") return FloorChild(argv[3], argv[4]);
    if (side == "whole-game" && argc == 6) return WholeGameChild(argv[3], argv[4], argv[5]);
    return 2;
}

}  // namespace Bench
