unit Shapes;
interface
type
PShape=^TShape;
TShape=object
X,Y:integer;
constructor Init(AX,AY:integer);
destructor Done;virtual;
function Area:real;virtual;
procedure MoveBy(DX,DY:integer);
end;
PCircle=^TCircle;
TCircle=object(TShape)
private
Radius:real;
public
constructor Init(AX,AY:integer;ARadius:real);
function Area:real;virtual;
end;
implementation
constructor TShape.Init(AX,AY:integer);begin X:=AX;Y:=AY end;
destructor TShape.Done;begin end;
function TShape.Area:real;begin Area:=0 end;
procedure TShape.MoveBy(DX,DY:integer);begin inc(X,DX);inc(Y,DY) end;
constructor TCircle.Init(AX,AY:integer;ARadius:real);
begin inherited Init(AX,AY);Radius:=ARadius end;
function TCircle.Area:real;begin Area:=Pi*Radius*Radius end;
end.
