/*
 * Defines the global application pointer, null until other code sets it, and an application whose
 * methods do nothing except Terminate, which sets a flag.
 */
#include "framework/TApplication.h"

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {}

void TApplication::Run() {}

void TApplication::Terminate() {
  terminated_ = true;
}

void TApplication::ProcessMessages() {}

void TApplication::ShowException(const runtime::Exception*) {}

void TApplication::HandleException(TObject*) {}

void TApplication::FormCreated(TComponent*) {}

}  // namespace vcl
