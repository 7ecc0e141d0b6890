// Runs our Modbus master for a test script: each argument is one request,
// each output line its outcome ("ok V1 V2 ..." or "error NUMBER TEXT").
//   r3:START:COUNT  read holding registers (the output-register read)
//   x3:START:COUNT  the same as a raw exchange
//   x4:START:COUNT  read input registers as a raw exchange
//   w6:ADDRESS:VALUE  write a single register
#include "ModbusSrv.h"

#include <QCoreApplication>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

void report(int32_t status, const ModbusSrv& srv, const std::vector<uint16_t>& values) {
    if (status != 0) {
        std::printf("error %d %s\n", status, srv.LastErrorText().c_str());
        return;
    }
    std::string line = "ok";
    for (const uint16_t v : values)
        line += " " + std::to_string(v);
    std::printf("%s\n", line.c_str());
}

void runOne(ModbusSrv& srv, const std::string& request) {
    char kind[3] = {};
    int a = 0, b = 0;
    if (std::sscanf(request.c_str(), "%2[a-z0-9]:%d:%d", kind, &a, &b) != 3) {
        std::printf("bad request %s\n", request.c_str());
        return;
    }
    const std::string k = kind;
    std::vector<uint16_t> values;
    if (k == "r3") {
        report(srv.ReadOutPutRegisters(1, a, static_cast<int16_t>(b), values), srv, values);
    } else if (k == "w6") {
        report(srv.PresetSingleRegister(1, a, static_cast<int16_t>(b)), srv, values);
    } else {
        const std::vector<uint8_t> request{1,
                                           static_cast<uint8_t>(k == "x3" ? 3 : 4),
                                           static_cast<uint8_t>(a >> 8),
                                           static_cast<uint8_t>(a),
                                           static_cast<uint8_t>(b >> 8),
                                           static_cast<uint8_t>(b)};
        std::vector<uint8_t> reply;
        const int32_t status = srv.TxRxMessage(request, reply);
        // Header as received, then the registers.
        if (status == 0) {
            values.assign(reply.begin(), reply.begin() + 3);
            for (std::size_t i = 3; i + 1 < reply.size(); i += 2)
                values.push_back(static_cast<uint16_t>(reply[i] << 8 | reply[i + 1]));
        }
        report(status, srv, values);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: modbus_master_probe PORT BAUD REQUEST...\n");
        return 2;
    }
    ModbusSrv srv;
    srv.OpenConnection(argv[1]);
    srv.BaudRate = std::stoi(argv[2]);
    if (!srv.Connect()) {
        std::printf("error %d %s\n", srv.LastError(), srv.LastErrorText().c_str());
        return 1;
    }
    for (int i = 3; i < argc; ++i)
        runOne(srv, argv[i]);
    return 0;
}
