/*
 * Holds the simulator's usage text, covering its options, the device it plays, line emulation, the
 * live trend, command words, the event log, waves, control commands and the request log format.
 */
#include "Help.h"

namespace kv7sim {

// Returns a view of a raw string literal, which has static storage, so the view stays valid for
// the program's whole run. The fault kinds and ranges listed in the text match the ones parseFault
// reads from its table, so a change to either needs the same change in the other.
std::string_view helpText() {
    return R"(Usage: kv7sim [OPTIONS]
Plays a KV7 valve controller on a pseudo-terminal, so that valvepanel and its
tests run without the device. Prints the port's path (the --link path when
given) as the first line on standard output once the device is ready. As on
a serial line, what is sent while no program has the port open is lost.

Options:
  --modbus          speak Modbus RTU as slave 1 (the default)
  --hart            speak HART as a field device instead
  --link PATH       make PATH a symbolic link to the port (an old link there
                    is replaced; any other file is left alone and is an error);
                    removed at exit
  --baud N          emulate a line of N baud, 11 bits a character: a request
                    counts as received when its last character would have
                    arrived, and answers leave one character at a time;
                    Modbus answers start 3.5 characters after the request
                    (see --turnaround).
                    0 (the default) adds no delays. Parity and stop bits set
                    on the port by the peer are accepted and not emulated.
  --handon MODE     how the serial adapter between the line and the PC hands
                    the answer's bytes on (see "The line"): paced (the
                    default), packets:MS (MS 1..1000) or whole[:MS] (MS
                    0..1000, default 0); needs --baud above 0
  --turnaround MS   the device's turnaround: from a request's last character
                    on the wire to the answer's first bit, in ms (0..1000,
                    decimals allowed; default Modbus 3.5 characters, HART 0;
                    a Modbus request whose end only the line's silence tells
                    is answered after that silence at the soonest); needs
                    --baud above 0
  --gap CHARS       idle time between the bytes of one answer, in characters
                    (0..10, decimals allowed; default 0; Modbus RTU allows up
                    to 1.5); the answer's wire time grows by it; needs --baud
                    above 0
  --preset NAME     dual (two channels, the default), single (one channel),
                    ext8 (two channels, extended hardware with 8 valves)
  --control PATH    also take control commands on a Unix stream socket at
                    PATH (any number of clients; an old socket is replaced)
  --log FILE        write the request log to FILE (truncated at start)
  --help            show this text

The device:
  Live words 0-615, parameters 0-354 (upload area 2000+p) and diagnostic
  words 0-191, seeded from the preset's data. The clock (live 570/571,
  seconds since 2000-01-01) starts from the computer's clock and ticks. Each
  channel's actual position moves toward its requested position at 50 % a
  second; in service the requested position follows the input signal.
  Diagnostic counters count their events and stamp them with the clock (the
  date word pair of counter n is 12+2n, of 128+n 142+2n, of 178+n 182+2n,
  +64 for channel 2): calibrations completed, aborted and erased (8, 7, 6),
  a channel written into or out of service through 38/172 (9, 10), and with
  the waves error codes and trips (see "Waves"); the totals 34-49 (32 bits,
  low word first) stay as seeded.
  Modbus: function 3 reads parameters and diagnostic words at 1000+n, 4 reads
  live words, 6 writes parameters and the upload area, 0x41/0x42 start (sub 1,
  period x 2) and poll (sub 0, at most 6 or 12 records an answer) the live
  trend; exception 1 unknown function, 2 address outside the map, 3 bad count
  or value; a bad CRC or another slave address gets no answer.
  HART: commands 0, 12, 13, 17, 18, 130, 131, 133, 140, 141, 143, 151, 153, 155;
  short frames to the polling address (parameter 354), long frames to
  manufacturer, device type and device id (parameters 352/353); response codes
  2 invalid selection, 3 block too large, 5 too few data bytes, 9 invalid date,
  64 not implemented, 136 bad check byte in the request.

The line (--baud above 0): the device's answer leaves on the wire one
character after another, with the gap between its bytes, starting the
turnaround after the request's last character. The adapter then hands the
bytes on to the PC; it changes only when the PC gets them, never their order
or content:
  paced         each byte as its last bit has arrived (an on-board port)
  packets:MS    the bytes that have arrived are handed on together every MS ms,
                on a timer running freely from the simulator's start, as a
                USB serial chip's latency timer does (16 and 2 are common);
                never a byte before it has arrived
  whole[:MS]    everything the line has carried is handed on in one piece MS
                ms after the line has fallen silent behind it (no byte for 1.5
                characters: a gap below that keeps an answer one piece; a
                doubled answer or an answer and its junk are one piece), as
                network serial servers and frame-packing adapters do; a late
                answer is handed on once the line falls silent behind it
  Every fault works with every line; the frame gap after a held-back or spoilt
  answer holds on the wire.

Live trend (Modbus 0x41 and 0x42): a start request (01 FC 01 P, P not 0)
starts sampling every P/2 ms with the counter at 0 and is answered 01 FC 00.
A poll (01 FC 00) is answered 01 FC N and N records, the oldest first: at
most 6 of 36 bytes (0x41) or 12 of 20 bytes (0x42); the others stay for the
next poll (at most 2000 wait, the oldest go first). A record holds, high
byte first: the counter (16 bits; it wraps from 65535 to 0), then of
channel 1 the actual and requested position (live 3, 2), analog inputs 1-3
(6-8), valve currents 1 and 2 (10, 11) and the actual error (4), for 0x41
the same of channel 2 (+274), last the trip word (550). The function asked
chooses the layout, whatever the device. A preset stops the sampling.

Command words: parameter 309 for the device, 65/199 for channel 1/2. The
word keeps the code; a code not listed is taken and changes nothing. A
"warning" is a device message code put into live 573 (device) or 15/289
(channel), as a real device tells what became of a command.
  309 = 6      save: nothing changes (nothing is kept over a power-up)
        8      the analog-output sources 306/307 take effect; a source above
               13 gives warning 8 ("Parameter change refused")
        10, 11 read the event log (see "Event log")
        14     acknowledge: live 573 = 0
        20     the clock (live 570/571) = parameters 310/311
        21     factory default: every parameter as the preset had it, except
               309-311 and 352-354 (identity and polling address stay)
        22     memory test: live 613 = 0x009F (bits 0-4 and 7: all good)
        23     memory test reset: live 613 = 0
        51, 52 start the 4 mA point of analog output 1, 2; 53, 54 its 20 mA
               point (a point being calibrated is cancelled first). The
               output's converter value (live 600/601) becomes the point's
               calibration (parameter 318/319: output 1 at 4/20 mA, 320/321
               output 2); 55 and 56 move it up and down by 16; 57 stores it
               into that parameter when it lies within 1638 of 6553 (4 mA) or
               32767 (20 mA), else stores nothing and gives warning 3 ("AO
               Calibration Refused: out of Range"); 50 cancels. 57 and 50 end
               the point and give 600/601 their value from before. Without a
               point being calibrated 50, 55, 56 and 57 do nothing.
        60     diagnostics reset: every diagnostic word 0, the temperatures
               170-172 the present one (live 548)
        61     the present parameters become the default set (until then:
               the preset's)
        62     the data groups chosen by the mask in 310 (below) take the
               default set's values; the calibration group of a channel in
               service stays, with that channel's warning 5 ("Default
               Calibration Refused")
        63     an upload begins: words written to 2000+p are kept
        64     the upload ends: its kept words of the groups chosen by 310
               become parameters; warning 11 ("Upload Completed"). Without 63
               nothing. An upload that hears no write for 10 s is dropped
               with warning 10 ("Upload TimeOut").
        65     SD card record: with live 602 bits 0 (initialised) and 1 (in)
               set, live 603 + 1 and the status (602 bits 4-11) 0; with bit 1
               clear the status 3 (Write Error); with bit 0 clear nothing
        66     watchdog statistics: live 610 and 611 = 0
  65/199 = 1, 9  calibration: the actuator runs to 0 % and to 100 %, then the
               channel is calibrated (38/172 bit 10) and the requested
               position is back; the code again stops it (the calibration
               from before stays); live 0/274 bit 2 while it runs; in service
               warning 7 instead
        2      acknowledge: the actual error (live 4/278) = 0
        5      move to the set-point 66/200, unless in service or calibrating
        7      a new characteristic curve (13-34/147-168): a point outside 0 to
               10000 or an X (13-23) below the one before gives warning 8
               (the words stay as written)
        12, 13 the input signal's 4/20 mA point: parameter 96/97 (230/231) =
               live 1/275 x 3, when that lies within 1 mA of the point, else
               warning 1/2; in service warning 7
        14     acknowledge: the channel's warning = 0
        15     erase calibration: bit 10 of 38/172 cleared; in service
               warning 6 instead
        30-35  analog input j + 1 of the channel (j = (code - 30) / 2) at 4 mA
               (even code) or 20 mA (odd): parameter 102 + (code - 30) (+134)
               = its converter reading (live 20+j, +274), when its current
               (live 23+j, +274) lies within 1 mA of the point, else warning
               1/2
  Data groups, the bits of the mask in 310: 0/1 travel control of channel 1/2
  (parameters 1-2 and 10-34, +134 for channel 2), 2/3 tuning (3-9, 61-62,
  98-101), 4/5 configuration (37, 39-60, 68-86), 6/7 calibration (35-36,
  96-97, 102-113), 8 inputs and outputs (258-265, 271-308, 312-351). Other
  bits, and the parameters in no group (among them 0, 38, 63-67, 309-311 and
  352-354), are left alone.

Event log: at most 1000 events, oldest first (a full log drops its oldest
event for a new one); each preset seeds its own history. An event is four
values as live words 595-599 show them: 595 the header (bits 0-1 channel code:
0 channel 1, 1 channel 2, 2 both; bits 2-4 kind: 0 warning, 1 error, 2
information, 3 parameter change; bits 5-15 the identifier: the error or event
code, for a change the parameter's address), 596/597 the time (low word
first), 598/599 the old and the new value. Command 10 to parameter 309 shows
the first event there, each command 11 the next; past the last (and for an 11
before any 10) 595 reads 65535 and 596-599 read 0, and an event added later
is the next one. Live 594 is left as it is. The device logs by itself:
  - a parameter written over a link with a new value (channel code by its
    address: 0-133 channel 1, 134-267 channel 2, else both), except the
    command words 65, 199, 309, their arguments 66, 200, 310, 311, the PWM
    jog 63, 197 and the upload area;
  - calibrations: completed (information 43), aborted (warning 31) and erased
    (information 23).
"event count N" fills with made-up events one to six minutes apart after the
last (from 2024-01-01 in an empty log), in turn: System Turned ON, a change
of parameter 40, Position Excess Error and its end (error 0), Position Excess
Warning on channel 2, a change of parameter 178, Trip 1 and its end, a
completed calibration on channel 2, a change of parameter 304.

Waves (wave on): what a plant does to the device, so that trends move. It all
follows the time t since "wave on", so a run repeats itself.
  - The input signal (live 1/275) of a channel in service steps every 5 s
    through 12, 16, 9, 14, 6, 18, 10 mA (channel 2 half a step later); the
    requested position follows it over the input range.
  - The actuators move like a damped spring held to 50 % a second: a 30 %
    step overshoots by about 1.5 % and settles within 1.5 s (without waves
    they ramp straight to the requested position). Valve currents follow the
    speed: live 10/284 = 0.40 mA + speed / 6 (hundredths of a mA, speed in
    hundredths of a percent a second), 11/285 = -(10/284) / 25, and their
    converter readings 12-13/286-287 = 2000 + current x 2 / 15.
  - Each analog input's current (live 23-25/297-299, uA) swings by 1.5 mA
    around its value at "wave on" with periods of 7, 11 and 13 s, plus up to
    0.04 mA of noise; its converter reading (20-22/294-296) and its value
    (6-8/280-282) follow from the calibration parameters 102-107 and 108-113
    (+134). An input reading 0 at "wave on" is left alone.
  - The actual error code (live 4/278) runs every 3 s through 0, 11, 0, 10, 0,
    8, 0, 107, 0, -3 (channel 2 five steps later); each code that comes goes
    into the last error (5/279), and 8, 10, 11, 12, 13 and 14 count in their
    diagnostic counters (0, 2, 3, 4, 4, 5 +64) with the device clock as date.
  - Each trip whose input bit is set in live 550 (bits 0-5 trips 1-6, 12-13
    trips 7-8) falls in turn for 1.5 s of every 4 s: its error bit (6-11,
    14-15) is set, then cleared; each fall counts in diagnostic 128-133 or
    178-179 and stamps its date.
  - The temperature (live 548) swings by 1.5 degrees with a period of 60 s.
  Nothing else moves; "wave off" leaves every word where it is.

Control commands (standard input and the control socket; one a line, each
answered with one line, "ok[ value]" or "error text"):
  set live|par|diag ADDR VALUE   set a word (-32768..65535, or 0x hex), or
                                 "TEXT" packed two characters a word; the
                                 device stores it without acting on it
  set hart KEY VALUE             manufacturer, devicetype, preambles, revision,
                                 devicerev, swrev, hwrev, flags (0..255),
                                 message, tag, descriptor ("TEXT"),
                                 date (YYYY-MM-DD)
  get live|par|diag ADDR         answers "ok VALUE" (0..65535)
  get hart KEY                   answers "ok VALUE"
  warn general|ch1|ch2 CODE      put a warning code in live word 573, 15 or 289
  preset dual|single|ext8        power the device up again with a preset's data
                                 (the next HART answer reports a cold start;
                                 the waves stop)
  event HEADER TIME OLD NEW      add an event at the end of the log: HEADER
                                 0..65534 (65535 says no further event), TIME
                                 0..4294967295 (seconds since 2000-01-01),
                                 OLD and NEW -32768..65535 (see "Event log")
  event count                    answers "ok N", the number of events kept
  event count N                  cut the log to its first N events or fill it
                                 up to N (0..1000) with made-up ones
  wave on|off                    start or stop the plant's waves on the live
                                 words (see "Waves"); off at start; "wave on"
                                 while they run changes nothing
  fault KIND [count=N] [fn=F] [addr=A]
                                 spoil the answers to the next N requests
                                 (default 1) with function or command F and
                                 address A (both optional); KIND is one of
        silence                  the request is lost: no answer, not carried out
        badcheck                 carried out; the answer's CRC or check byte is wrong
        short                    carried out; the answer lacks its last byte
        refuse CODE              not carried out; Modbus exception CODE, or a
                                 HART answer with response code CODE and no data
        delay MS                 carried out; the answer leaves MS ms late
        function F               carried out; the answer names function
                                 (Modbus) or command (HART) F (0..255), its
                                 CRC or check byte made to fit
        late [FROM]              carried out; the answer from its byte FROM
                                 on (0..255; 0, the default, is all of it)
                                 is held back past the master's time-out and
                                 leaves as the next request starts to arrive;
                                 the bytes before FROM leave as usual
        twice                    carried out; the answer is sent twice, back
                                 to back
        junk N                   carried out; N bytes (1..255) of junk, 55 AA
                                 55 ..., follow the answer without a pause
      An answer that follows a held-back or spoilt one keeps the frame gap of
      3.5 characters after it.
      These wait for a request they are made for and let others pass:
        overcount N              a trend poll (0x41/0x42, sub 0): its answer's
                                 record count says N (1..255) more records
                                 than it carries (at most 255), CRC made to
                                 fit; the records sent are gone from the device
        empty                    a trend poll is answered with no records;
                                 they stay for the next poll
        store VALUE              a single-word write (Modbus 6, HART 130) is
                                 carried out with VALUE (0..65535) in place of
                                 the value sent; Modbus echoes the request as
                                 sent, HART 130 answers with VALUE
                                 Faults wait in the order given; a request
                                 takes the first one that matches (and that
                                 is made for it).
  fault clear                    forget the faults not yet used
  line                           answers "ok handon=MODE turnaround=MS gap=CHARS"
                                 (e.g. handon=whole:0 turnaround=2.005 gap=1.5)
  line handon=MODE turnaround=MS gap=CHARS
                                 any of these words, in any order: set the
                                 line (see "The line") for the answers that
                                 begin after it; an error changes nothing;
                                 without --baud above 0 any setting is one
  trend counter N                the next live-trend sample carries counter N
                                 (0..65535; 65535 is followed by 0); samples
                                 already taken keep theirs; a start request
                                 restarts at 0. An error when no trend runs.
  quit                           end the simulator
The simulator runs until quit, SIGINT or SIGTERM; the end of standard input
only stops it reading there.

Request log, one line per request, written when it is received:
  MS LINK TO FUNCTION ADDRESS ARG OUTCOME [DETAIL]
  MS        milliseconds since start when the request's last character was
            on the wire
  LINK      modbus or hart
  TO        Modbus slave address; HART s<polling address> (short frame) or
            l<10 hex digits> (long frame, as received)
  FUNCTION  Modbus function code or HART command, decimal
  ADDRESS   first register or word address, decimal
  ARG       count (reads), value (writes; HART 140: the 32-bit value),
            start or poll (trend functions)
  OUTCOME   ok (answered), exception N, rc N (HART response code N),
            ignored (not for this device), badcheck (Modbus: bad CRC, no
            answer; HART: answered "rc 136"), garbled (frame incomplete),
            or the fault used: fault silence|badcheck|short|refuse N|
            delay MS|function F|late [FROM]|twice|junk N|overcount N|empty|
            store VALUE
  DETAIL    trend functions: period=MS (start), records=N (poll)
  A field the request did not carry is "-".
)";
}

} // namespace kv7sim
