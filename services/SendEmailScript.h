#pragma once
#include <string>
#include <string_view>

#include "game/core/Singleton.h"

// Composes mail to the game's makers: a mail link with the recipient, the
// subject and the body, opened through the platform, which hands it to the
// desktop's mail application. The game never sends mail itself.
class SendEmailScript : public Singleton<SendEmailScript> {
public:
    static constexpr std::string_view FullName() { return "SendEmailScript"; }

    // Opens "mailto:<to>?subject=<subject>&body=<body>" with the subject and
    // body escaped; the recipient goes in as it is. False when the platform
    // could not hand the link on.
    bool SendEmail(const std::string& subject, const std::string& body, const std::string& to);

private:
    friend class SendEmailScriptTestPeer;
    // Escapes one component of the link: each UTF-8 byte that is a space,
    // a control or non-ASCII byte, or one of @&;:<>=?"'/\!#%+$,{}|^[]` becomes
    // "%" and two lowercase hex digits (a space "%20"); other bytes stay.
    static std::string MyEscapeURL(std::string_view URL);
};
