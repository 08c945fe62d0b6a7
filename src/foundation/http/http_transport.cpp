#include "foundation/http/http_transport.h"

#include <curl/curl.h>

#include <cctype>
#include <limits>
#include <mutex>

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

}  // namespace

struct HttpTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::vector<std::uint8_t> upload;
    std::optional<std::vector<std::uint8_t>> download;
    HeaderDictionary responseHeaders{HeaderDictionary::Names::IgnoreCase};
    std::string statusLine;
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

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        if (self->download) {
            self->download->insert(self->download->end(), data, data + size * count);
        }
        return size * count;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // A new response begins (after a redirect or an interim 1xx): forget the previous one's headers.
            self->responseHeaders = HeaderDictionary(HeaderDictionary::Names::IgnoreCase);
            self->statusLine = Trim(line);
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string name = Trim(line.substr(0, colon));
            std::string value = Trim(line.substr(colon + 1));
            if (auto existing = self->responseHeaders.Find(name)) {
                value = *existing + ", " + value;
            }
            self->responseHeaders.Set(std::move(name), std::move(value));
        }
        return size * count;
    }
};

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
    const std::string_view method = MethodText(message.Method);
    CheckUrl(message.Url);

    // The headers as they will be sent, in order. The message's headers go out entry for entry, so two names
    // that differ only in letter case are both sent; one of them naming the content type replaces ours.
    std::vector<std::pair<std::string, std::string>> headers;
    const auto named = [&](std::string_view wanted) {
        return std::any_of(headers.begin(), headers.end(),
                           [&](const auto& entry) { return EqualIgnoringCase(entry.first, wanted); });
    };
    if (message.Headers) {
        for (const auto& [name, value] : *message.Headers) {
            CheckHeader(name, value);
            headers.emplace_back(name, value);
        }
    }
    if (!named("Content-Type")) {
        headers.insert(headers.begin(), {"Content-Type", message.ContentType});
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->token = message.CancellationToken;
    transfer->done = std::move(done);
    transfer->id = _state->nextId++;
    if (message.Method != WebRequestMethod::Delete) {
        transfer->download.emplace();
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, message.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, TimeoutSeconds(message.Timeout));

    const bool hasBody = (message.Content && !message.Content->empty()) || message.ContentRaw.has_value();
    if (message.Content && !message.Content->empty()) {
        transfer->upload.assign(message.Content->begin(), message.Content->end());
    } else if (message.ContentRaw) {
        transfer->upload = *message.ContentRaw;
    }
    if (message.Method == WebRequestMethod::Get && !hasBody) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, std::string(method).c_str());
    }
    if (hasBody || message.Method == WebRequestMethod::Post || message.Method == WebRequestMethod::Put) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->upload.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                         transfer->upload.empty() ? static_cast<const void*>("") : transfer->upload.data());
        if (!named("Expect")) {
            headers.emplace_back("Expect", "");  // no 100-continue round trip for large bodies
        }
    }

    for (const auto& [name, value] : headers) {
        // An empty value sends nothing under that name (and drops curl's own header of the name).
        const std::string line = name + ":" + (value.empty() ? "" : " " + value);
        transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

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

void HttpTransport::Poll() {
    std::vector<std::pair<Completion, WebRequestResponse>> finished;
    auto& transfers = _state->transfers;

    for (auto it = transfers.begin(); it != transfers.end();) {
        if ((*it)->token.IsCancellationRequested()) {
            curl_multi_remove_handle(_state->multi, (*it)->easy);
            finished.emplace_back(std::move((*it)->done), Aborted(std::move((*it)->download)));
            it = transfers.erase(it);
        } else {
            ++it;
        }
    }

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
            reason = code == CURLE_OPERATION_TIMEDOUT ? std::string("Request timeout")
                     : transfer->error[0] != '\0'     ? std::string(transfer->error)
                                                      : std::string(curl_easy_strerror(code));
        } else if (status >= 400) {
            result = ResultType::ProtocolError;
            reason = transfer->statusLine.empty() ? fmt::format("HTTP {}", status) : transfer->statusLine;
        }
        curl_multi_remove_handle(_state->multi, transfer->easy);
        auto owner =
            std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t.get() == transfer; });
        finished.emplace_back(
            std::move(transfer->done),
            WebRequestResponse(result, static_cast<std::int32_t>(status), std::move(reason),
                               std::move(transfer->responseHeaders), std::move(transfer->download)));
        transfers.erase(owner);
    }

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
