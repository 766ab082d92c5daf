# The demo that `make run` plays when there is no display: sprites, masks,
# lines, particles and a light, then a figure for scale; screenshots and a dump.
scene RenderDemo
frames 90
screenshot demo_render.png
dump demo_world.json
