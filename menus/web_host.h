#pragma once
// The publisher's web host of the online table view and the online score requests.
#include <string>

// VORPEL_WEB_HOST: "http://host", "https://host:port" (no path). Empty when it is unset or not
// of that form (then reported on stderr once): nothing online is then asked for.
std::string PublisherWebHost();
// The same check of a given value; false for anything but scheme, host and optional port.
bool IsWebHost(const std::string& value);
