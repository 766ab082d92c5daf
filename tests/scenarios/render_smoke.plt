# offscreen: sprites with sorting and tint, masks inside and outside, a two-colour line, a particle burst and a light
scene RenderSmoke
frames 90
screenshot render_smoke.png
golden render_smoke.png tests/data/golden/render_smoke.png
