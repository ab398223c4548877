namespace torvane::hud {

void Register() {}

}  // namespace torvane::hud
