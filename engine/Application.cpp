/*
 * Holds the current application and the context attributes; the latest object constructed becomes
 * current.
 */
#include "engine/Application.h"

namespace eng {
namespace {
Application* g_app = nullptr;
ContextAttributes g_attributes;
}  // namespace

Application::Application() { g_app = this; }
Application::~Application() {
    // An older object's destruction must not clear a newer one's registration.
    if (g_app == this) g_app = nullptr;
}
Application* Application::instance() { return g_app; }

void Application::setContextAttributes(const ContextAttributes& a) { g_attributes = a; }
const ContextAttributes& Application::contextAttributes() { return g_attributes; }

}  // namespace eng
