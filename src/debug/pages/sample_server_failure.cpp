// The recorded failure that the meta-game page's "Simulate server exception" reports: a command batch the
// meta-game server refused with an internal error. Recorded on a test server; the authorisation header and
// the session's identifiers were taken out before it was kept here.
#include "debug/pages/debug_metagame.h"

namespace orvo {

// Hands out one fixed text: a failed batch request as a report would show it, with the response
// status, the server's exception and its inner cause, the headers, the three commands, the
// server's log lines and the client's stack. Nothing is parsed or sent here, and every call
// answers the same string. The parts agree with one another: batch index 7 stands in the
// exception, a header and the server log, and the match id recurs in the inner exception, the
// EndMatch command and the log. An edit to one of them has to be carried through the others.
const std::string& DebugMetagame::SampleServerFailureLog() {
    // The local static is built on the first call, and the language guarantees a single
    // initialisation even when threads arrive together. In the raw literal, quotes, braces and
    // indentation stand as typed and a backslash would not escape anything. The text begins right
    // after the opening parenthesis, so there is no leading line break, but the one before the
    // closing parenthesis is kept. A closing parenthesis directly followed by a double quote would
    // end the literal early.
    static const std::string kSample = R"(POST /api/v1/commands/batch HTTP/1.1 -> 500 Internal Server Error (412 ms)
orvo.meta.CommandBatchException: The command batch 7 could not be applied: Cmd_EndMatch refused by the model (match id not open)
   at orvo.meta.commands.CommandBatchHandler.Apply(UserContext user, CommandBatch batch) in /srv/meta/src/commands/command_batch_handler.cpp:line 214
   at orvo.meta.commands.CommandBatchHandler.Handle(Request request, Response response) in /srv/meta/src/commands/command_batch_handler.cpp:line 96
   at orvo.meta.http.Router.Dispatch(Request request, Response response) in /srv/meta/src/http/router.cpp:line 158
   at orvo.meta.http.Server.ServeOne(Connection connection) in /srv/meta/src/http/server.cpp:line 311
   at orvo.meta.http.Server.WorkerLoop(Int32 worker) in /srv/meta/src/http/server.cpp:line 274
 inner: orvo.shared.ModelCommandRefused: EndMatch: no match with the id 'm-2026-01-14-0031' is open for this player
   at orvo.shared.commands.Cmd_EndMatch.Execute(CommandContext context) in /srv/shared/src/commands/match_commands.cpp:line 88
   at orvo.shared.MetaGameModel.Run(IModelCommand command, CommandContext context) in /srv/shared/src/model/meta_game_model.cpp:line 402
   at orvo.meta.commands.CommandBatchHandler.Apply(UserContext user, CommandBatch batch) in /srv/meta/src/commands/command_batch_handler.cpp:line 201

Request headers:
   Host: meta.test.orvo.invalid
   User-Agent: Orvo/0.9.412 (Android 14; arm64-v8a)
   Content-Type: application/x-orvo-batch
   Content-Length: 1873
   Accept-Encoding: gzip
   Authorization: (removed when recorded)
   X-Orvo-Build-Tag: 0.9.412-test
   X-Orvo-Config-Hash: 5c1e0a9bd77f
   X-Orvo-Batch-Index: 7
   X-Orvo-Client-Time: 2026-01-14T18:22:41.118Z
   X-Request-Id: 0f3b6c2e-5a41-4d8e-9b07-1c2d3e4f5a6b

Request body (commands, in order):
   0 Cmd_UpdateFTUEProgress { Id: "Tutorial_Step4", Score: 3 }
   1 Cmd_EndMatch { MatchId: "m-2026-01-14-0031", GoalsHome: 3, GoalsAway: 1, Stats: 14 values }
   2 Cmd_UpdateSeenCharactersInBench { Ids: 2 entries }

Server log around the failure:
   18:22:41.120 [info ] batch 7 of player #4412 (3 commands) received
   18:22:41.121 [info ] match m-2026-01-14-0031: closed 11 s ago by the dedicated server's report
   18:22:41.122 [warn ] Cmd_EndMatch for a closed match: refusing the batch
   18:22:41.530 [error] batch 7 refused with 500: the client must re-sync

Client log stack:
   at orvo.ModelCommandExecutorOnlineWithBatching.SendBatch(Int32 index) in metagame/client/executors/batching_executor.cpp:line 177
   at orvo.ModelCommandExecutorOnlineWithBatching.Flush() in metagame/client/executors/batching_executor.cpp:line 121
   at orvo.GameDataModel.EndMatch(PlayerEndMatchStats stats, String matchId, Boolean dedicatedServer) in metagame/client/data_model/game_data_model.cpp:line 118
   at orvo.UIPlayingFieldPanel.OnMatchCompleted(GameplayResult result) in ui/screens/match/ui_playing_field_panel.cpp:line 203
   at orvo.GameplaySessionHandle.Complete(GameplayCompleteData data) in match/session/launcher/gameplay_session_handle.cpp:line 64
   at orvo.LocalClientManager.CompleteMatch(GameplayCompleteReason reason) in match/client/local_client_manager.cpp:line 512
   at orvo.ClientMatchStateResults.Enter() in match/client/client_match_states.cpp:line 377
   at orvo.Scheduler.RunFrame() in engine/core/scheduler.cpp:line 142
)";
    // The reference stays valid until static objects are destroyed at exit, so callers need no
    // copy of the text.
    return kSample;
}

}  // namespace orvo
