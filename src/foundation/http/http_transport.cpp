#include "foundation/http/http_transport.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace orvo {
namespace {

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view MethodText(WebRequestMethod method) {
    switch (method) {
        case WebRequestMethod::Get:
            return "GET";
        case WebRequestMethod::Post:
            return "POST";
        case WebRequestMethod::Put:
            return "PUT";
        case WebRequestMethod::Delete:
            return "DELETE";
    }
    throw std::invalid_argument(fmt::format("The request method {} is not one of Get, Post, Put and Delete.",
                                            static_cast<int>(method)));
}

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

/// Refuses what would change the request's framing: a header must stay one header.
void CheckHeader(const std::string& name, const std::string& value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(c); })) {
        throw std::invalid_argument("The request header name '" + name + "' is not a valid header name.");
    }
    if (value.find_first_of("\r\n", 0) != std::string::npos || value.find('\0') != std::string::npos) {
        throw std::invalid_argument("The value of the request header '" + name + "' contains a line break.");
    }
}

void CheckUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    char* scheme = nullptr;
    const bool parses = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    const std::string schemeText = scheme != nullptr ? scheme : "";
    curl_free(scheme);
    curl_url_cleanup(parsed);
    if (!parses || (schemeText != "http" && schemeText != "https")) {
        throw std::invalid_argument("The address '" + url + "' is not a usable http or https address.");
    }
}

/// "scheme://host:port" of an http or https address (the port spelled out), empty when it does not parse.
std::string OriginOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string origin;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            const std::string schemeText = scheme;
            if (schemeText == "http" || schemeText == "https") {
                std::string hostText = host;
                for (char& c : hostText) {
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                origin = schemeText + "://" + hostText + ":" + port;
            }
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

/// Redirects one request follows before it ends as a failure.
constexpr int kMaxRedirects = 10;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// Whole seconds, truncated; zero (none) for an unset, non-positive or not-a-number timeout. Longer than the
/// transport can wait is the longest it can: curl takes at most INT_MAX milliseconds.
long TimeoutSeconds(const std::optional<std::chrono::duration<double>>& timeout) {
    constexpr long kLongest = std::numeric_limits<int>::max() / 1000;
    if (!timeout || !(timeout->count() >= 1.0)) {
        return 0L;
    }
    if (timeout->count() >= static_cast<double>(kLongest)) {
        return kLongest;
    }
    return static_cast<long>(timeout->count());
}

std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

}  // namespace

struct HttpTransport::Transfer {
    using Clock = std::chrono::steady_clock;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // What the request is, kept for its redirects: the caller's headers go only to the first address's
    // origin (scheme, host and port); the body only with a method that keeps it.
    std::string url;
    WebRequestMethod method = WebRequestMethod::Get;
    std::vector<std::pair<std::string, std::string>> ownHeaders;  // the caller's, as given
    std::string contentType;
    bool sendsBody = false;
    std::string origin;  // of the first address, once a redirect asked for it
    int redirects = 0;
    std::vector<std::uint8_t> upload;
    std::optional<std::vector<std::uint8_t>> download;
    std::uint64_t maxBody = kDefaultMaxResponseBytes;
    // The current response's headers, a repeated name joined into its first entry; names by lower case.
    // curl bounds the size of a response's header section (300 KiB), and so their number.
    std::vector<std::pair<std::string, std::string>> headers;
    std::unordered_map<std::string, std::size_t> headerIndex;
    std::string statusLine;
    // Why a callback ended the transfer; curl itself then reports a write error.
    std::optional<std::string> refusal;
    Clock::time_point lastActivity = Clock::now();
    std::optional<Clock::duration> stallTimeout;
    curl_off_t received = 0;
    curl_off_t sent = 0;
    char error[CURL_ERROR_SIZE] = {};
    CancellationToken token;
    Completion done;
    std::uint64_t id = 0;

    ~Transfer() {
        curl_slist_free_all(headerList);
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }

    // No exception may leave a callback into curl: each one refuses the transfer instead, and curl then
    // reports a write error.

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) noexcept {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        self->lastActivity = Clock::now();
        if (!self->download) {
            return bytes;  // a DELETE keeps no body
        }
        try {
            if (bytes > self->maxBody - self->download->size()) {
                self->refusal = fmt::format("The response body exceeds the limit of {} bytes.", self->maxBody);
                return 0;
            }
            self->download->insert(self->download->end(), data, data + bytes);
        } catch (...) {
            self->Refuse("The response body could not be kept in memory.");
            return 0;
        }
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) noexcept {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        self->lastActivity = Clock::now();
        try {
            self->Header(std::string_view(data, bytes));
        } catch (...) {
            self->Refuse("The response headers could not be kept in memory.");
            return 0;
        }
        return bytes;
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) noexcept {
        auto* self = static_cast<Transfer*>(user);
        if (received != self->received || sent != self->sent) {
            self->received = received;
            self->sent = sent;
            self->lastActivity = Clock::now();
        }
        return 0;
    }

    /// Records why the transfer ends, if memory allows even that.
    void Refuse(const char* why) noexcept {
        try {
            refusal = why;
        } catch (...) {
            refusal.reset();
        }
    }

    void Header(std::string_view line) {
        if (line.starts_with("HTTP/")) {
            // A new response begins (after a redirect or an interim 1xx): forget the previous one's headers.
            headers.clear();
            headerIndex.clear();
            statusLine = Trim(line);
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string name = Trim(line.substr(0, colon));
            std::string value = Trim(line.substr(colon + 1));
            auto [known, added] = headerIndex.try_emplace(LowerCase(name), headers.size());
            if (added) {
                headers.emplace_back(std::move(name), std::move(value));
            } else {
                std::string& joined = headers[known->second].second;
                joined += ", ";
                joined += value;
            }
        }
    }

    /// Sets the address, method, body and headers of the next request: the first, or a redirect's. Across
    /// origins only the content type of the caller's headers goes along.
    void Configure(bool sameOrigin) {
        std::vector<std::pair<std::string, std::string>> sent;
        const auto named = [&](std::string_view wanted) {
            return std::any_of(sent.begin(), sent.end(),
                               [&](const auto& entry) { return EqualIgnoringCase(entry.first, wanted); });
        };
        // The caller's headers go out entry for entry, so two names that differ only in letter case are
        // both sent; one of them naming the content type replaces ours.
        for (const auto& entry : ownHeaders) {
            if (sameOrigin || EqualIgnoringCase(entry.first, "Content-Type")) {
                sent.push_back(entry);
            }
        }
        if (!named("Content-Type")) {
            sent.insert(sent.begin(), {"Content-Type", contentType});
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        if (method == WebRequestMethod::Get && !sendsBody) {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, static_cast<const char*>(nullptr));
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, std::string(MethodText(method)).c_str());
        }
        if (sendsBody || method == WebRequestMethod::Post || method == WebRequestMethod::Put) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                             upload.empty() ? static_cast<const void*>("") : upload.data());
            if (!named("Expect")) {
                sent.emplace_back("Expect", "");  // no 100-continue round trip for large bodies
            }
        }
        curl_slist_free_all(headerList);
        headerList = nullptr;
        for (const auto& [name, value] : sent) {
            // An empty value sends nothing under that name (and drops curl's own header of the name).
            const std::string line = name + ":" + (value.empty() ? "" : " " + value);
            headerList = curl_slist_append(headerList, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    }

    bool Stalled(Clock::time_point now) const {
        return stallTimeout && now - lastActivity > *stallTimeout;
    }
};

namespace {

/// Unset, zero, negative or not a number: none.
std::optional<std::chrono::steady_clock::duration> StallLimit(
    const std::optional<std::chrono::duration<double>>& stall) {
    if (!stall || !(stall->count() > 0.0)) {
        return std::nullopt;
    }
    constexpr double kLongest = 1e9;  // seconds: longer is as good as never, and stays within the clock's range
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::min(stall->count(), kLongest)));
}

}  // namespace

struct HttpTransport::State {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::uint64_t nextId = 1;
};

HttpTransport::HttpTransport() : _state(std::make_unique<State>()) {
    InitialiseCurlOnce();
    _state->multi = curl_multi_init();
}

HttpTransport::~HttpTransport() {
    for (auto& transfer : _state->transfers) {
        curl_multi_remove_handle(_state->multi, transfer->easy);
    }
    _state->transfers.clear();
    curl_multi_cleanup(_state->multi);
}

HttpTransport& HttpTransport::Main() {
    static HttpTransport transport;
    return transport;
}

std::size_t HttpTransport::InFlight() const {
    return _state->transfers.size();
}

std::uint64_t HttpTransport::Start(const WebRequestMessage& message, Completion done) {
    MethodText(message.Method);  // throws for a method out of range
    CheckUrl(message.Url);

    bool namesContentType = false;
    if (message.Headers) {
        for (const auto& [name, value] : *message.Headers) {
            CheckHeader(name, value);
            namesContentType = namesContentType || EqualIgnoringCase(name, "Content-Type");
        }
    }
    if (!namesContentType) {
        CheckHeader("Content-Type", message.ContentType);
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->token = message.CancellationToken;
    transfer->done = std::move(done);
    transfer->id = _state->nextId++;
    transfer->url = message.Url;
    transfer->method = message.Method;
    transfer->contentType = message.ContentType;
    if (message.Headers) {
        for (const auto& [name, value] : *message.Headers) {
            transfer->ownHeaders.emplace_back(name, value);
        }
    }
    if (message.Method != WebRequestMethod::Delete) {
        transfer->download.emplace();
    }
    transfer->maxBody = message.MaxResponseBytes.value_or(kDefaultMaxResponseBytes);
    transfer->stallTimeout = StallLimit(message.StallTimeout);
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, not by curl, which would send the caller's headers to any host and
    // keep a POST's method and body on a 301, 302 or 303.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (transfer->download) {
        // A declared length past the limit is refused before any of the body arrives.
        constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<curl_off_t>::max());
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(std::min(transfer->maxBody, kLargest)));
    }
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, TimeoutSeconds(message.Timeout));

    transfer->sendsBody = (message.Content && !message.Content->empty()) || message.ContentRaw.has_value();
    if (message.Content && !message.Content->empty()) {
        transfer->upload.assign(message.Content->begin(), message.Content->end());
    } else if (message.ContentRaw) {
        transfer->upload = *message.ContentRaw;
    }
    transfer->Configure(true);

    if (curl_multi_add_handle(_state->multi, easy) != CURLM_OK) {
        throw std::runtime_error("The web request for '" + message.Url + "' could not be started.");
    }
    const std::uint64_t id = transfer->id;
    _state->transfers.push_back(std::move(transfer));
    return id;
}

void HttpTransport::Discard(std::uint64_t id) {
    auto& transfers = _state->transfers;
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t->id == id; });
    if (it != transfers.end()) {
        curl_multi_remove_handle(_state->multi, (*it)->easy);
        transfers.erase(it);
    }
}

namespace {

WebRequestResponse Aborted(std::optional<std::vector<std::uint8_t>> data) {
    return WebRequestResponse(ResultType::ConnectionError, 0, "Request aborted",
                              HeaderDictionary(HeaderDictionary::Names::IgnoreCase), std::move(data));
}

WebRequestResponse Stalled(std::optional<std::vector<std::uint8_t>> data) {
    return WebRequestResponse(ResultType::ConnectionError, 0, "Request stalled: no data arrived in time",
                              HeaderDictionary(HeaderDictionary::Names::IgnoreCase), std::move(data));
}

ResultType ResultOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return ResultType::Success;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return ResultType::DataProcessingError;
        default:
            return ResultType::ConnectionError;
    }
}

}  // namespace

bool HttpTransport::Redirect(Transfer& transfer, long status, std::string& refusal) {
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) {
        return false;
    }
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    if (location == nullptr) {
        return false;  // a redirect status without an address is the answer itself
    }
    refusal = Follow(transfer, status, location);
    return true;
}

std::string HttpTransport::Follow(Transfer& transfer, long status, const std::string& next) {
    if (transfer.redirects >= kMaxRedirects) {
        return fmt::format("The request was redirected more than {} times.", kMaxRedirects);
    }
    const std::string origin = OriginOf(next);
    if (origin.empty()) {
        return "The redirect to '" + next + "' is not a usable http or https address.";
    }
    if (transfer.origin.empty()) {
        transfer.origin = OriginOf(transfer.url);
    }
    // 303 asks for the other resource by GET; on 301 and 302 a POST turns into a GET as every agent does.
    // 307 and 308 keep method and body.
    const bool becomesGet =
        status == 303 || ((status == 301 || status == 302) && transfer.method == WebRequestMethod::Post);
    if (becomesGet) {
        transfer.method = WebRequestMethod::Get;
        transfer.sendsBody = false;
        transfer.upload.clear();
        if (!transfer.download) {
            transfer.download.emplace();
        }
    }
    ++transfer.redirects;
    transfer.url = next;
    curl_multi_remove_handle(_state->multi, transfer.easy);
    if (transfer.download) {
        transfer.download->clear();
    }
    transfer.headers.clear();
    transfer.headerIndex.clear();
    transfer.statusLine.clear();
    transfer.received = 0;
    transfer.sent = 0;
    transfer.lastActivity = Transfer::Clock::now();
    transfer.Configure(origin == transfer.origin);
    if (curl_multi_add_handle(_state->multi, transfer.easy) != CURLM_OK) {
        return "The redirect to '" + next + "' could not be started.";
    }
    return {};
}

void HttpTransport::Poll() {
    std::vector<std::pair<Completion, WebRequestResponse>> finished;
    auto& transfers = _state->transfers;
    // Ends every transfer that `ends` picks, with the response that `response` makes of its body so far.
    const auto endWhere = [&](auto ends, auto response) {
        for (auto it = transfers.begin(); it != transfers.end();) {
            if (ends(**it)) {
                curl_multi_remove_handle(_state->multi, (*it)->easy);
                finished.emplace_back(std::move((*it)->done), response(std::move((*it)->download)));
                it = transfers.erase(it);
            } else {
                ++it;
            }
        }
    };

    endWhere([](const Transfer& transfer) { return transfer.token.IsCancellationRequested(); }, &Aborted);

    int running = 0;
    curl_multi_perform(_state->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_state->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        ResultType result = ResultOf(code);
        std::optional<std::string> reason;
        if (code != CURLE_OK) {
            status = 0;
            if (code == CURLE_FILESIZE_EXCEEDED) {
                transfer->refusal =
                    fmt::format("The response body exceeds the limit of {} bytes.", transfer->maxBody);
            }
            reason = transfer->refusal                 ? *transfer->refusal
                     : code == CURLE_OPERATION_TIMEDOUT ? std::string("Request timeout")
                     : transfer->error[0] != '\0'       ? std::string(transfer->error)
                                                        : std::string(curl_easy_strerror(code));
        } else if (status >= 400) {
            result = ResultType::ProtocolError;
            reason = transfer->statusLine.empty() ? fmt::format("HTTP {}", status) : transfer->statusLine;
        }
        if (std::string refused; code == CURLE_OK && Redirect(*transfer, status, refused)) {
            if (refused.empty()) {
                continue;  // the transfer goes on at its new address
            }
            result = ResultType::ConnectionError;
            status = 0;
            reason = std::move(refused);
        }
        curl_multi_remove_handle(_state->multi, transfer->easy);
        auto owner =
            std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t.get() == transfer; });
        finished.emplace_back(
            std::move(transfer->done),
            WebRequestResponse(result, static_cast<std::int32_t>(status), std::move(reason),
                               HeaderDictionary::FromDistinct(std::move(transfer->headers),
                                                              HeaderDictionary::Names::IgnoreCase),
                               std::move(transfer->download)));
        transfers.erase(owner);
    }

    // What finished above did so on its own; what still runs and has received nothing for too long ends.
    const auto now = Transfer::Clock::now();
    endWhere([now](const Transfer& transfer) { return transfer.Stalled(now); }, &Stalled);

    for (auto& [done, response] : finished) {
        if (done) {
            done(std::move(response));
        }
    }
}

void HttpTransport::WaitForActivity(int milliseconds) {
    curl_multi_poll(_state->multi, nullptr, 0, milliseconds, nullptr);
}

}  // namespace orvo
